<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>1_0=1:4_0=3:4_1=1:1_2=1:3_2=1:0_4=2:3_4=1:1_5=1:3_6=1:1_7=1:2_7=1</GridType>
<sceneObject>1_1=1:3_1=1:1_3=1:3_3=1</sceneObject>
<roadPath>0_4=4_0,3_0,2_0,2_1,1_1,0_1,0_2,0_3,0_4</roadPath>
<gridBlock>b1=106,0,gold_1.png:b2=424,106,rock_1.png:b3=106,212,gold_1.png:b4=318,212,rock_1.png:b5=318,424,gold_1.png:b6=106,530,rock_1.png:b7=318,636,gold_1.png:b8=106,742,rock_1.png:b9=212,742,gold_1.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
</mapData>
