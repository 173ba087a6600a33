<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>2_0=2:2_8=3:0_2=1:4_3=1:4_7=1</GridType>
<sceneObject>3_5=1:3_7=1</sceneObject>
<roadPath>2_0=2_8,2_7,2_6,2_5,2_4,2_3,2_2,2_1,2_0</roadPath>
<gridBlock>b1=0,212,tree_1.png:b2=424,318,rock_1.png:b3=424,742,tree_2.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
</mapData>
