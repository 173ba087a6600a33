<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>4_0=3:1_1=1:2_1=1:3_2=1:1_3=1:0_4=2:3_4=1:4_4=1:1_5=1:3_5=1:1_6=1:1_7=1:3_7=1:0_8=2</GridType>
<sceneObject>3_0=1:0_2=1:0_6=1:3_6=1:4_7=1</sceneObject>
<roadPath>0_4=4_0,3_0,2_0,1_0,0_0,0_1,0_2,0_3,0_4:0_8=4_0,3_0,2_0,1_0,0_0,0_1,0_2,0_3,0_4,0_5,0_6,0_7,0_8</roadPath>
<gridBlock>b1=106,106,bone_1.png:b2=212,106,rock_2.png:b3=318,212,bone_1.png:b4=106,318,rock_2.png:b5=318,424,bone_1.png:b6=424,424,rock_2.png:b7=106,530,bone_1.png:b8=318,530,rock_2.png:b9=106,636,bone_1.png:b10=106,742,rock_2.png:b11=318,742,bone_1.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
</mapData>
