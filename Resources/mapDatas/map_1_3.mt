<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>4_0=3:1_1=1:3_1=1:1_2=1:1_3=1:2_3=1:4_3=1:0_4=2:1_5=1:2_5=1:4_6=1:0_7=1:2_7=1:0_8=2</GridType>
<sceneObject>2_2=1:4_4=1:0_5=1:2_6=1:4_8=1</sceneObject>
<roadPath>0_4=4_0,3_0,2_0,1_0,0_0,0_1,0_2,0_3,0_4:0_8=4_0,4_1,4_2,3_2,3_3,3_4,3_5,3_6,2_6,1_6,1_7,1_8,0_8</roadPath>
<gridBlock>b1=106,106,rock_1.png:b2=318,106,rock_2.png:b3=106,212,rock_1.png:b4=106,318,rock_2.png:b5=212,318,rock_1.png:b6=424,318,rock_2.png:b7=106,530,rock_1.png:b8=212,530,rock_2.png:b9=424,636,rock_1.png:b10=0,742,rock_2.png:b11=212,742,rock_1.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
</mapData>
