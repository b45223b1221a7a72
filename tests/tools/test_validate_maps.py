"""The map checker: a small sound map passes, and each kind of damage is named in the report."""
import math
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "levels"))
import validate_maps  # noqa: E402
import make_stage_maps  # noqa: E402

TILESET = """<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="t" tilewidth="64" tileheight="64" tilecount="1" columns="0">
 <tile id="0"><image width="64" height="64" source="{picture}"/></tile>
</tileset>
"""

# A flat stage 1, section 1 map: ground from x -40 to 540, start at 0, finish at 448. Pixels: x = (world x +
# 40) * 32, y = (20 - world y) * 32.
MAP = """<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="{orientation}" renderorder="right-down" width="600" height="40" tilewidth="{tile}"
     tileheight="{tile}" infinite="0" nextlayerid="4" nextobjectid="99">
 <properties>
  <property name="originX" type="float" value="-40"/>
  <property name="originY" type="float" value="20"/>
  <property name="stage" type="int" value="1"/>
  <property name="section" type="int" value="1"/>
 </properties>
 <tileset firstgid="1" source="t.tsx"/>
 <objectgroup id="1" name="scenery">
  <object id="1" name="tree" gid="1" x="320" y="640" width="64" height="64"/>
 </objectgroup>
 <objectgroup id="2" name="terrain">
  <object id="2" name="ground" type="Terrain" x="0" y="640">
   <properties><property name="layer" type="int" value="9"/></properties>
   <polyline points="{ground}"/>
  </object>
 </objectgroup>
 <objectgroup id="3" name="objects">
  <object id="3" name="start" type="Start" x="1280" y="{start_y}"><point/></object>
  <object id="4" name="finish" type="Finish" x="{finish_x}" y="256" width="64" height="448"/>
  <object id="5" name="z" type="{zombie}" x="1600" y="638">
   <properties><property name="animation" value="{animation}"/></properties>
   <point/>
  </object>
  <object id="6" name="crates" type="CrateStack" x="2000" y="256" width="128" height="448"/>
  <object id="7" name="crate" type="ObstacleId" x="2600" y="608" width="32" height="32">
   <properties><property name="obstacle" value="crate"/><property name="spawner" type="object" value="{spawner}"/></properties>
  </object>
  <object id="8" name="crate" type="ObstacleId" x="2600" y="{second_crate_y}" width="32" height="32">
   <properties><property name="obstacle" value="crate"/><property name="spawner" type="object" value="6"/></properties>
  </object>
  <object id="9" name="hanging" type="HangingZombie" x="3200" y="480"><point/></object>
  {extra}
 </objectgroup>
</map>
"""

TRIGGER = """<object id="10" name="drop" type="HangingZombieTrigger" x="2900" y="400" width="64" height="256">
   <properties><property name="hangingZombie" type="object" value="9"/></properties>
  </object>"""


def flat_ground():
    return "0,0 18560,0"


def fields(**changes):
    base = dict(orientation="orthogonal", tile=32, ground=flat_ground(), start_y=592, finish_x=15616,
                zombie="SmallZombie", animation="walk", spawner=6, second_crate_y=575, extra=TRIGGER)
    base.update(changes)
    return base


def climb(degrees):
    """Flat ground with one 6-unit climb of the given steepness at x 100."""
    rise = 6 * math.tan(math.radians(degrees))
    at = (100 + 40) * 32
    return f"0,0 {at},0 {at + 6 * 32},{-rise * 32:.2f} 18560,{-rise * 32:.2f}"


class ValidateMapsTest(unittest.TestCase):
    def check(self, text, picture="tree.png", name="lvl_1_1.tmx"):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "tree.png"), "wb") as f:
                f.write(b"\x89PNG\r\n\x1a\n")
            with open(os.path.join(folder, "t.tsx"), "w") as f:
                f.write(TILESET.format(picture=picture))
            path = os.path.join(folder, name)
            with open(path, "w") as f:
                f.write(text)
            return validate_maps.check_map(path)

    def test_a_sound_map_passes(self):
        self.assertEqual(self.check(MAP.format(**fields())), [])
        # A finish off by less than the tolerance and a 38-degree climb are still fine.
        self.assertEqual(self.check(MAP.format(**fields(finish_x=15616 + 0.005 * 32, start_y=592))), [])
        self.assertEqual(self.check(MAP.format(**fields(ground=climb(38), start_y=592))), [])

    def test_each_fault_is_reported(self):
        cases = [
            ("broken XML", MAP.format(**fields())[:-20], "not well-formed XML"),
            ("isometric", MAP.format(**fields(orientation="isometric")), "must be orthogonal"),
            ("16 px tiles", MAP.format(**fields(tile=16)), "32x32 px tiles"),
            ("finish half a unit short", MAP.format(**fields(finish_x=15600)), "the section is 448"),
            ("climb of 45 degrees", MAP.format(**fields(ground=climb(45))), "climb steeper than 40"),
            ("ground turning back", MAP.format(**fields(ground="0,0 6000,0 5900,-32 18560,0")), "goes back"),
            ("start under the ground", MAP.format(**fields(start_y=700)), "stands -1.88 units above"),
            ("unknown type", MAP.format(**fields(zombie="Zombie")), "unknown type 'Zombie'"),
            ("animation in the wrong case", MAP.format(**fields(animation="Idle")), "case-sensitive"),
            ("marker naming no stack", MAP.format(**fields(spawner=5)), "spawner must name a CrateStack"),
            ("markers overlapping", MAP.format(**fields(second_crate_y=590)), "overlaps marker 8"),
            ("hanging zombie without trigger", MAP.format(**fields(extra="")), "no HangingZombieTrigger"),
            ("turbo hint outside the tutorial",
             MAP.format(**fields(extra=TRIGGER + '<object id="11" type="TurboTutorialTrigger" x="3000" y="300" '
                                 'width="64" height="300"/>')), "tutorial map only"),
        ]
        for what, text, expected in cases:
            with self.subTest(what):
                problems = self.check(text)
                self.assertTrue(any(expected in p for p in problems), f"{what}: {problems}")
        missing = self.check(MAP.format(**fields()), picture="gone.png")
        self.assertTrue(any("gone.png does not exist" in p for p in missing), missing)

    def test_no_start_or_finish_is_named_without_a_crash(self):
        text = MAP.format(**fields()).replace('type="Start"', 'type="Barrel"').replace('type="Finish"', 'type="CrateStack"')
        problems = self.check(text)
        self.assertIn("no Start object", problems)
        self.assertIn("no Finish object", problems)

    def test_tutorial_length_is_a_range(self):
        text = MAP.format(**fields(finish_x=(260 + 40) * 32)).replace('value="1"/>\n  <property name="section" type="int" value="1"',
                                                                       'value="1"/>\n  <property name="section" type="int" value="0"')
        self.assertEqual(self.check(text, name="lvl_tutorial.tmx"), [])
        short = MAP.format(**fields(finish_x=(200 + 40) * 32))
        self.assertTrue(any("the tutorial runs 220 to 300" in p for p in self.check(short, name="lvl_tutorial.tmx")))


class StackLayoutTest(unittest.TestCase):
    def test_markers_of_every_layout_stand_apart_and_above_the_ground(self):
        layouts = [("pyramid", 4), ("wall", 3, 4), ("bridge",), ("barrel_nest",), ("barrels", 3)]
        for layout in layouts:
            with self.subTest(layout):
                markers = make_stage_maps.stack_markers(layout)
                for i, (_, _, ax, ay, aw, ah) in enumerate(markers):
                    self.assertGreater(ay - ah / 2, 0.0)
                    for _, _, bx, by, bw, bh in markers[i + 1:]:
                        apart = abs(ax - bx) >= (aw + bw) / 2 or abs(ay - by) >= (ah + bh) / 2
                        self.assertTrue(apart, f"{layout}: markers at ({ax}, {ay}) and ({bx}, {by}) overlap")


if __name__ == "__main__":
    unittest.main()
