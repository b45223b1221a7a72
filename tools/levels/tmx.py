"""Reads a Tiled map (.tmx, XML, orthogonal) into world units the way the game does: one tile width is one
unit, y points up, and the map properties originX/originY give the world position of the map's top-left
corner. Shared by validate_maps.py and render_map.py; standard library only."""
import os
import xml.etree.ElementTree as ET

FLIP_BITS = 0x80000000 | 0x40000000 | 0x20000000 | 0x10000000


class MapError(Exception):
    """The file cannot be read as a map at all."""


class Obj:
    def __init__(self):
        self.id = 0
        self.name = ""
        self.type = ""
        self.layer = ""
        self.x = self.y = 0.0          # world units: bottom-left corner (points: the point itself)
        self.w = self.h = 0.0          # world units
        self.rotation = 0.0            # degrees, counter-clockwise
        self.shape = "rect"            # rect, point, polyline, polygon, ellipse, tile
        self.points = []               # world points of a polyline or polygon
        self.gid = None                # tile id without the flip bits
        self.flipped = False
        self.image = None              # tile objects: image path relative to the map's folder
        self.props = {}                # name -> (type, text)

    def prop(self, key, fallback=None):
        return self.props[key][1] if key in self.props else fallback

    def label(self):
        return f"object {self.id} ({self.type or self.name or 'no type'})"


class TiledMap:
    def __init__(self, path):
        self.path = path
        self.folder = os.path.dirname(os.path.abspath(path))
        try:
            self.root = ET.parse(path).getroot()
        except ET.ParseError as e:
            line, col = e.position
            raise MapError(f"line {line}, column {col}: not well-formed XML ({e.msg if hasattr(e, 'msg') else e})")
        except OSError as e:
            raise MapError(f"cannot be read ({e.strerror})")
        if self.root.tag != "map":
            raise MapError(f"the root element is <{self.root.tag}>, not <map>")
        r = self.root
        self.orientation = r.get("orientation", "")
        self.tile_w = _int(r.get("tilewidth"), 0)
        self.tile_h = _int(r.get("tileheight"), 0)
        self.width = _int(r.get("width"), 0)
        self.height = _int(r.get("height"), 0)
        self.props = read_props(r)
        ppu = float(self.tile_w or 32)
        self.ppu = ppu
        self.origin_x = _float(self.props.get("originX", ("", "0"))[1], 0.0)
        self.origin_y = _float(self.props.get("originY", ("", "0"))[1], 0.0)
        self.tiles = {}            # gid -> (image path relative to the map folder, width px, height px)
        self.tileset_problems = []
        for ts in r.findall("tileset"):
            self._read_tileset(ts)
        self.objects = []
        self.layers = []
        for group in r.findall("objectgroup"):
            name = group.get("name", "")
            self.layers.append(name)
            for node in group.findall("object"):
                self.objects.append(self._read_object(node, name))

    def world(self, px, py):
        return self.origin_x + px / self.ppu, self.origin_y - py / self.ppu

    def _read_tileset(self, ts):
        first = _int(ts.get("firstgid"), 0)
        node, folder = ts, self.folder
        source = ts.get("source")
        if source:
            p = os.path.join(self.folder, source)
            try:
                node = ET.parse(p).getroot()
            except (ET.ParseError, OSError) as e:
                self.tileset_problems.append(f"tileset '{source}' cannot be read ({e})")
                return
            folder = os.path.dirname(p)
        for tile in node.findall("tile"):
            image = tile.find("image")
            if image is None:
                continue
            full = os.path.normpath(os.path.join(folder, image.get("source", "")))
            self.tiles[first + _int(tile.get("id"), 0)] = (os.path.relpath(full, self.folder),
                                                           _float(image.get("width"), 0), _float(image.get("height"), 0))

    def _read_object(self, node, layer):
        o = Obj()
        o.layer = layer
        o.id = _int(node.get("id"), 0)
        o.name = node.get("name", "")
        o.type = node.get("class") or node.get("type") or ""
        o.props = read_props(node)
        px, py = _float(node.get("x"), float("nan")), _float(node.get("y"), float("nan"))
        pw, ph = _float(node.get("width"), 0.0), _float(node.get("height"), 0.0)
        o.rotation = -_float(node.get("rotation"), 0.0)
        o.bad_position = not (px == px and py == py)
        if o.bad_position:
            px = py = 0.0
        if node.get("gid") is not None:
            raw = _int(node.get("gid"), 0)
            o.flipped = bool(raw & 0x80000000)
            o.gid = raw & ~FLIP_BITS
            o.shape = "tile"
            tile = self.tiles.get(o.gid)
            if tile:
                o.image = tile[0]
                pw = pw or tile[1]
                ph = ph or tile[2]
            o.x, o.y = self.world(px, py)          # tile objects sit on their bottom-left corner
        else:
            o.x, o.y = self.world(px, py + ph)
        o.w, o.h = pw / self.ppu, ph / self.ppu
        for kind in ("polyline", "polygon"):
            poly = node.find(kind)
            if poly is not None:
                o.shape = kind
                o.points = []
                for pair in poly.get("points", "").split():
                    a, _, b = pair.partition(",")
                    ax, by = _float(a, float("nan")), _float(b, float("nan"))
                    o.points.append(self.world(px + ax, py + by))
                o.x, o.y = self.world(px, py)
        if node.find("point") is not None:
            o.shape = "point"
            o.x, o.y = self.world(px, py)
        elif node.find("ellipse") is not None:
            o.shape = "ellipse"
        return o

    def of_type(self, kind):
        return [o for o in self.objects if o.type == kind]

    def by_id(self):
        return {o.id: o for o in self.objects}


def read_props(node):
    out = {}
    props = node.find("properties")
    if props is None:
        return out
    for p in props.findall("property"):
        value = p.get("value")
        if value is None:
            value = p.text or ""
        out[p.get("name", "")] = (p.get("type", "string"), value)
    return out


def _int(text, fallback):
    try:
        return int(text)
    except (TypeError, ValueError):
        return fallback


def _float(text, fallback):
    try:
        return float(text)
    except (TypeError, ValueError):
        return fallback


def ground_height(points, x):
    """Height of a left-to-right polyline at x (clamped to its ends)."""
    if not points:
        return 0.0
    if x <= points[0][0]:
        return points[0][1]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 if x1 == x0 else y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]
