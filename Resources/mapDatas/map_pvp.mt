<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>2_0=2:2_3=1:2_5=1:2_8=3</GridType>
<sceneObject></sceneObject>
<roadPath>2_0=2_8,2_7,2_6,1_6,1_5,1_4,1_3,1_2,2_2,2_1,2_0</roadPath>
<gridBlock>b1=212,318,rock_2.png:b2=212,530,rock_2.png</gridBlock>
<backgroundImg>map_pvp_bg_top.png,map_pvp_bg_mid.png,map_pvp_bg_bottom.png</backgroundImg>
<pkMyHero>0_7:1_7:2_7:3_7:4_7</pkMyHero>
<pkEnemyHero>0_1:1_1:2_1:3_1:4_1</pkEnemyHero>
</mapData>
