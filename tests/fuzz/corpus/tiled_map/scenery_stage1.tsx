<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="scenery_stage1" tilewidth="512" tileheight="640" tilecount="7" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="409" height="588" source="../sprites/scenery/stage1/tree_1.png"/>
 </tile>
 <tile id="1">
  <image width="332" height="486" source="../sprites/scenery/stage1/tree_2.png"/>
 </tile>
 <tile id="2">
  <image width="230" height="140" source="../sprites/scenery/stage1/bush.png"/>
 </tile>
 <tile id="3">
  <image width="384" height="140" source="../sprites/scenery/stage1/fence.png"/>
 </tile>
 <tile id="4">
  <image width="128" height="204" source="../sprites/scenery/stage1/sign.png"/>
 </tile>
 <tile id="5">
  <image width="179" height="115" source="../sprites/scenery/stage1/rock.png"/>
 </tile>
 <tile id="6">
  <image width="204" height="153" source="../sprites/scenery/stage1/hay.png"/>
 </tile>
</tileset>
