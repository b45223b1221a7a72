<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="scenery_stage4" tilewidth="512" tileheight="640" tilecount="7" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="409" height="588" source="../sprites/scenery/stage4/lamp.png"/>
 </tile>
 <tile id="1">
  <image width="332" height="486" source="../sprites/scenery/stage4/wall.png"/>
 </tile>
 <tile id="2">
  <image width="230" height="140" source="../sprites/scenery/stage4/rubble.png"/>
 </tile>
 <tile id="3">
  <image width="384" height="140" source="../sprites/scenery/stage4/barrier.png"/>
 </tile>
 <tile id="4">
  <image width="128" height="204" source="../sprites/scenery/stage4/sign.png"/>
 </tile>
 <tile id="5">
  <image width="179" height="115" source="../sprites/scenery/stage4/tyres.png"/>
 </tile>
 <tile id="6">
  <image width="204" height="153" source="../sprites/scenery/stage4/dumpster.png"/>
 </tile>
</tileset>
