"""Writes every generated picture's SVG under art/out/svg/ and the manifest that build.sh reads.

Usage: python3 art/gen_all.py [name-filter]
Each manifest line: <svg file> <output png, relative to the repository> <width> <height> <scales>,
the scales joined by commas ("1,2" or "1,2,4").
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kz_svg  # noqa: E402
import gen_scene, gen_title, gen_stars, gen_theme, gen_icons, gen_characters, gen_upgrades, gen_settings, gen_web_icons  # noqa: E402,E401

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "out", "svg")


def main():
    only = sys.argv[1] if len(sys.argv) > 1 else ""
    for module in (gen_scene, gen_title, gen_stars, gen_theme, gen_icons, gen_characters, gen_upgrades, gen_settings,
                   gen_web_icons):
        module.build()
    lines = []
    seen = set()
    for rel, w, h, svg, scales in kz_svg.PICTURES:
        assert rel not in seen, "picture registered twice: " + rel
        seen.add(rel)
        if only and only not in rel:
            continue
        svg_path = os.path.join(OUT, rel[:-4] + ".svg")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        with open(svg_path, "w") as f:
            f.write(svg)
        lines.append("%s %s %d %d %s\n" % (svg_path, rel, w, h, ",".join(str(x) for x in scales)))
    with open(os.path.join(HERE, "out", "manifest.txt"), "w") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
