<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>2_0=2:1_3=1:3_3=1:1_5=1:3_5=1:2_8=3</GridType>
<sceneObject></sceneObject>
<roadPath>2_0=2_8,2_7,2_6,2_5,2_4,2_3,2_2,2_1,2_0</roadPath>
<gridBlock>b1=106,318,rock_1.png:b2=318,318,rock_1.png:b3=106,530,rock_1.png:b4=318,530,rock_1.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
<pkMyHero>0_7:1_7:2_7:3_7:4_7</pkMyHero>
<pkEnemyHero>0_1:1_1:2_1:3_1:4_1</pkEnemyHero>
</mapData>
