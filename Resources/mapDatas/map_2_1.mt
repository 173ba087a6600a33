<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>4_0=3:2_1=1:1_2=1:2_2=1:3_3=1:0_4=2:2_4=1:1_5=1:3_6=1:1_7=1:2_7=1:0_8=2</GridType>
<sceneObject>0_0=1:3_1=1:2_5=1:0_6=1:4_8=1</sceneObject>
<roadPath>0_4=4_0,3_0,2_0,1_0,0_0,0_1,0_2,0_3,0_4:0_8=4_0,3_0,2_0,1_0,0_0,0_1,0_2,0_3,0_4,0_5,0_6,0_7,0_8</roadPath>
<gridBlock>b1=212,106,ice_1.png:b2=106,212,rock_1.png:b3=212,212,ice_1.png:b4=318,318,rock_1.png:b5=212,424,ice_1.png:b6=106,530,rock_1.png:b7=318,636,ice_1.png:b8=106,742,rock_1.png:b9=212,742,ice_1.png</gridBlock>
<backgroundImg>map_2_bg_top.png,map_2_bg_mid.png,map_2_bg_bottom.png</backgroundImg>
</mapData>
