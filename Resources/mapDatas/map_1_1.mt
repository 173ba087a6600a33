<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>4_0=3:1_1=1:2_1=1:3_1=1:3_2=1:0_3=1:1_3=1:0_4=2:3_4=1:4_4=1:1_5=1:3_6=1:1_7=1</GridType>
<sceneObject>1_2=1:2_2=1:0_5=1:2_5=1:3_5=1</sceneObject>
<roadPath>0_4=4_0,4_1,4_2,4_3,3_3,2_3,2_4,1_4,0_4</roadPath>
<gridBlock>b1=106,106,rock_1.png:b2=212,106,tree_1.png:b3=318,106,rock_1.png:b4=318,212,tree_1.png:b5=0,318,rock_1.png:b6=106,318,tree_1.png:b7=318,424,rock_1.png:b8=424,424,tree_1.png:b9=106,530,rock_1.png:b10=318,636,tree_1.png:b11=106,742,rock_1.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
</mapData>
