<?xml version="1.0" encoding="UTF-8"?>
<mapData>
<gridNum>5,9</gridNum>
<gridSize>106,106</gridSize>
<GridType>4_0=3:1_1=1:3_1=1:3_2=1:1_3=1:2_3=1:0_4=2:3_4=1:1_5=1:3_6=1:1_7=1:2_7=1</GridType>
<sceneObject>0_0=1:4_4=1:0_6=1:4_7=1</sceneObject>
<roadPath>0_4=4_0,3_0,2_0,1_0,0_0,0_1,0_2,0_3,0_4</roadPath>
<gridBlock>b1=106,106,gold_1.png:b2=318,106,rock_1.png:b3=318,212,gold_1.png:b4=106,318,rock_1.png:b5=212,318,gold_1.png:b6=318,424,rock_1.png:b7=106,530,gold_1.png:b8=318,636,rock_1.png:b9=106,742,gold_1.png:b10=212,742,rock_1.png</gridBlock>
<backgroundImg>map_1_bg_top.png,map_1_bg_mid.png,map_1_bg_bottom.png</backgroundImg>
</mapData>
