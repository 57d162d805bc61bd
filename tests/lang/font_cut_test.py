"""A language's cut font shapes each of its texts as the whole Noto face does:
the same glyphs (by name) with the same advances, so the cut kept every
glyph and every shaping rule the texts use.

  font_cut_test.py BUILD_ASSETS
"""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "lang"))
import cut_font  # noqa: E402

NOTO = Path("/usr/share/fonts/truetype/noto")
WHOLE = {"hi": "NotoSansDevanagari-Bold.ttf", "bn": "NotoSansBengali-Bold.ttf", "ar": "NotoSansArabic-Bold.ttf",
         "ur": "NotoNaskhArabic-Bold.ttf"}
# Each script's characters, joiners included (the base font gives the rest).
BLOCK = {"hi": (0x0900, 0x097F), "bn": (0x0980, 0x09FF), "ar": (0x0600, 0x06FF), "ur": (0x0600, 0x06FF)}
ASSETS = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else ROOT / "build" / "test" / "assets"


def shape(font, lines):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
        f.write("\n".join(lines) + "\n")
        f.flush()
        out = subprocess.run(["hb-shape", "--no-clusters", f"--text-file={f.name}", str(font)],
                             check=True, capture_output=True, text=True).stdout
    return out.splitlines()


class FontCut(unittest.TestCase):
    def test_each_text_shapes_as_in_the_whole_face(self):
        checked = 0
        for lang, whole in WHOLE.items():
            cut = ASSETS / "fonts" / f"text-{lang}.ttf"
            if not cut.exists():
                continue
            # Lines in the script alone (with spaces): the base's Latin is another face.
            low, high = BLOCK[lang]
            lines = [l for l in cut_font.texts(ROOT / "assets" / "lang", lang)
                     if all(low <= ord(c) <= high or c in " \u200c\u200d" for c in l)]
            self.assertGreater(len(lines), 10, lang)
            for line, ours, theirs in zip(lines, shape(cut, lines), shape(NOTO / whole, lines)):
                self.assertEqual(ours, theirs, f"{lang}: {line}")
                self.assertNotIn(".notdef", ours, f"{lang}: {line}")
                checked += 1
        self.assertGreater(checked, 0, "no language font was built")

    def test_the_digits_and_latin_letters_are_kept_whatever_the_texts_use(self):
        # A score, the die's number, a speed or a name filled into a text
        # shows in the language's font, though no translation spells it out.
        always = sorted(c for c in cut_font.ALWAYS if c.isprintable() and c.strip())
        fonts = sorted((ASSETS / "fonts").glob("text-*.ttf"))
        self.assertGreater(len(fonts), 0, "no language font was built")
        for cut in fonts:
            missing = [c for c, glyphs in zip(always, shape(cut, always)) if ".notdef" in glyphs]
            self.assertEqual(missing, [], cut.name)


if __name__ == "__main__":
    unittest.main()
