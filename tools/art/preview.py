"""Contact sheets of the rendered sprites, for looking at the art: python3 preview.py OUT_DIR.

cars.png shows every car assembled from its car_N.txt, bare and fully fitted, on a ground line;
the other sheets are montages of the sprite folders (needs ImageMagick's montage)."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "..", "assets", "sprites")
PPU = 128


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def render(svg, png):
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", f.name, "-o", png], check=True)
    finally:
        os.unlink(f.name)


def b64(path):
    import base64
    return base64.b64encode(open(path, "rb").read()).decode()


def read_car(path):
    car = {"wheels": [], "armor": [], "wheel_sprite": {}}
    for line in open(path):
        line = line.split("#")[0].split()
        if not line:
            continue
        k, v = line[0], line[1:]
        if k == "wheel":
            car["wheels"].append(tuple(map(float, v)))
        elif k == "wheel_sprite":
            car["wheel_sprite"][int(v[0])] = v[1]
        elif k == "armor":
            car["armor"].append((v[1], float(v[2]), float(v[3]), int(v[4])))
        elif k in ("body", "turbo", "gun"):
            car[k] = (v[0], float(v[1]), float(v[2]), int(v[3]))
        else:
            car[k] = list(map(float, v))
    return car


def car_svg(car, level, ox, oy, scale):
    """Image elements for one car whose body centre sits at pixel (ox, oy)."""
    items = []

    def put(rel, x, y, layer, angle=0):
        w, h = png_size(os.path.join(SPRITES, rel))
        items.append((layer, '<image href="data:image/png;base64,%s" x="%.1f" y="%.1f" width="%.1f" height="%.1f" transform="rotate(%s %.1f %.1f)"/>'
                      % (b64(os.path.join(SPRITES, rel)), ox + x * PPU * scale - w * scale / 2, oy - y * PPU * scale - h * scale / 2,
                         w * scale, h * scale, angle, ox + x * PPU * scale, oy - y * PPU * scale)))
    put(car["body"][0], car["body"][1], car["body"][2], 0)
    for (x, y, r) in car["wheels"]:
        put(car["wheel_sprite"][level], x, y, 1, angle=17 * level)
    if level:
        for a in car["armor"]:
            put(*a)
        put(*car["turbo"])
        put(*car["gun"])
    items.sort(key=lambda t: t[0])
    out = [s for _, s in items]
    if level:
        # collider outline and the nozzle and muzzle points, to check they match the drawing
        pts = car["collider"]
        d = " ".join("%.1f,%.1f" % (ox + pts[i] * PPU * scale, oy - pts[i + 1] * PPU * scale) for i in range(0, len(pts), 2))
        out.append('<polygon points="%s" fill="none" stroke="#ff00ff" stroke-width="1.5" stroke-dasharray="4 3"/>' % d)
        for key in ("turbo_nozzle", "muzzle", "exhaust"):
            x, y = car[key][0], car[key][1]
            out.append('<circle cx="%.1f" cy="%.1f" r="4" fill="#ff00ff"/>' % (ox + x * PPU * scale, oy - y * PPU * scale))
    return "\n".join(out)


def cars_sheet(out):
    names = ["car_tutorial"] + ["car_%d" % i for i in range(6)]
    scale = 0.5
    cell_w, cell_h = 420, 300
    parts = []
    for row, n in enumerate(names):
        car = read_car(os.path.join(SPRITES, "cars", n + ".txt"))
        for col, level in enumerate((0, 3)):
            ox, oy = 20 + col * cell_w + cell_w / 2, row * cell_h + cell_h * 0.55
            ground = min(y - r for x, y, r in car["wheels"])
            gy = oy - ground * PPU * scale
            parts.append('<rect x="%d" y="%.1f" width="%d" height="%.1f" fill="#6a8f3c"/>' % (20 + col * cell_w, gy, cell_w - 10, cell_h * 0.45 - (gy - oy) + 2))
            parts.append(car_svg(car, level, ox, oy, scale))
        parts.append('<text x="10" y="%d" font-family="DejaVu Sans" font-size="18" fill="#fff">%s</text>' % (row * cell_h + 24, n))
    w, h = 2 * cell_w + 40, len(names) * cell_h
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="#7b93a8"/>%s</svg>'
           % (w, h, "\n".join(parts)))
    render(svg, os.path.join(out, "cars.png"))


def montage(out, sub, name, bg="#7b93a8"):
    files = []
    for root, _, fs in os.walk(os.path.join(SPRITES, sub)):
        files += [os.path.join(root, f) for f in sorted(fs) if f.endswith(".png")]
    files.sort()
    subprocess.run(["/usr/bin/montage", "-background", bg, "-fill", "white", "-label", "%t", "-pointsize", "12",
                    "-geometry", "160x160>+6+6", "-tile", "8x"] + files + [os.path.join(out, name)], check=True)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/hh_preview"
    os.makedirs(out, exist_ok=True)
    cars_sheet(out)
    for sub in ("ui", "fx", "cars"):
        if os.path.isdir(os.path.join(SPRITES, sub)):
            montage(out, sub, ("car_parts" if sub == "cars" else sub) + ".png")
    print("sheets in", out)


def pivots():
    p = {}
    for line in open(os.path.join(SPRITES, "pivots.txt")):
        f = line.split()
        if f and not f[0].startswith("#"):
            p[f[0]] = (float(f[1]), float(f[2]))
    return p


def dash_sheet(out):
    """The in-level interface laid out on a 1280 x 720 screen over a plain sky and hill."""
    piv = pivots()
    items = ['<rect width="1280" height="720" fill="#f0b07a"/>',
             '<path d="M0,520 C300,430 600,600 900,480 C1050,420 1200,470 1280,450 L1280,720 L0,720 Z" fill="#5d9b3a" stroke="#1f1a17" stroke-width="3"/>']

    def put(rel, x, y, angle=0, scale=1.0):
        w, h = png_size(os.path.join(SPRITES, rel))
        fx, fy = piv.get(rel, (0.5, 0.5))
        items.append('<image href="data:image/png;base64,%s" x="%.1f" y="%.1f" width="%.1f" height="%.1f" transform="rotate(%s %.1f %.1f)"/>'
                     % (b64(os.path.join(SPRITES, rel)), x - fx * w * scale, y - (1 - fy) * h * scale, w * scale, h * scale, -angle, x, y))
    put("ui/gauge_speed.png", 150, 150)
    put("ui/hand_speed.png", 150, 150, angle=120 - 240 * 44 / 120)
    put("ui/gauge_fuel.png", 390, 100)
    put("ui/hand_fuel.png", 390, 100, angle=65 - 130 * 0.7)
    put("ui/gauge_turbo.png", 390, 290)
    put("ui/hand_turbo.png", 390, 290, angle=65 - 130 * 0.25)
    bx, by = 780 - 300, 60
    put("ui/distance_track.png", 780, by)
    items.append('<clipPath id="fill"><rect x="%d" y="0" width="%d" height="200"/></clipPath>' % (bx + 9, 582 * 0.45))
    items.append('<g clip-path="url(#fill)">')
    put("ui/distance_fill.png", 780, by)
    items.append('</g>')
    for t in (0.3, 0.7):
        put("ui/distance_tent.png", bx + 600 * t, by)
    put("ui/distance_finish.png", bx + 600, by)
    put("ui/distance_car.png", bx + 600 * 0.45, by)
    put("ui/distance_best.png", bx + 600 * 0.58, by + 6)
    put("ui/bullet.png", 1010, 150)
    items.append('<text x="1040" y="164" font-family="DejaVu Sans" font-weight="bold" font-size="36" fill="#fff" '
                 'stroke="#1f1a17" stroke-width="6" paint-order="stroke">12</text>')
    put("ui/btn_pause.png", 1210, 70)
    put("ui/btn_tilt_left.png", 110, 620)
    put("ui/btn_tilt_right_pressed.png", 300, 620)
    put("ui/btn_turbo.png", 990, 620)
    put("ui/btn_gas.png", 1170, 600)
    put("ui/warn_fuel.png", 560, 360)
    put("ui/warn_turbo.png", 720, 360)
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720">%s</svg>' % "\n".join(items)
    render(svg, os.path.join(out, "dash.png"))


if __name__ == "__main__":
    dash_sheet(sys.argv[1] if len(sys.argv) > 1 else "/tmp/hh_preview")
