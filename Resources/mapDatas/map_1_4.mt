<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>3_0=1:4_0=3:1_1=1:1_2=1:2_2=1:3_2=1:0_4=2:1_4=1:3_4=1:1_5=1:3_6=1:4_6=1:0_7=1:1_7=1:0_8=2</GridType>
<sceneObject>0_0=1:4_4=1:0_6=1:3_7=1</sceneObject>
<roadPath>0_4=4_0,4_1,4_2,4_3,3_3,2_3,1_3,0_3,0_4:0_8=4_0,4_1,4_2,4_3,3_3,2_3,2_4,2_5,2_6,2_7,2_8,1_8,0_8</roadPath>
<gridBlock>b1=318,0,lava_1.png:b2=106,106,rock_2.png:b3=106,212,lava_1.png:b4=212,212,rock_2.png:b5=318,212,lava_1.png:b6=106,424,rock_2.png:b7=318,424,lava_1.png:b8=106,530,rock_2.png:b9=318,636,lava_1.png:b10=424,636,rock_2.png:b11=0,742,lava_1.png:b12=106,742,rock_2.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
</mapData>
