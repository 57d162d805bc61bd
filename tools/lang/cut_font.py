#!/usr/bin/env python3
"""Cuts a language's font down to the glyphs its texts need, keeping every
shaping table (conjuncts, joining forms, marks, kerning):

  cut_font.py OUT LANG_DIR LANG BASE_FONT [SCRIPT_FONT]

BASE_FONT gives the Latin letters, digits and punctuation (and, alone, the
whole language); SCRIPT_FONT the language's own script (Devanagari, Bengali,
Arabic). Both are cut to the characters of LANG's catalogue and of the
game's numbers, then merged into one font, the base's glyphs first. Needs
fontTools (Debian's python3-fonttools).
"""
import re
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

sys.path.insert(0, str(Path(__file__).resolve().parent))
import catalogue  # noqa: E402

# Every text's digits, Latin letters and punctuation (numbers, "3D", the
# chi-square's figure, the speed's "×"), the dotted circle a shaper shows a stray mark on, and
# the joiners that steer a conjunct or a join.
ALWAYS = set(chr(c) for c in range(0x20, 0x7F)) | {"\u25CC", "\u200C", "\u200D", "\u00A0", "\u2026", "\u2013", "\u00D7"}


def cut(font_path, characters, out, glyphs=None):
    """The font cut to `characters` and what the shaping rules can reach
    from them; or, given `glyphs` (names), to those glyphs alone, with the
    rules that use only them."""
    font = TTFont(font_path)
    have = set(chr(c) for c in font.getBestCmap())
    options = subset.Options()
    options.layout_closure = glyphs is None
    # The shaping features (fontTools' default list: joining forms, conjuncts,
    # marks, kerning, ligatures); stylistic sets and figure styles go.
    options.layout_features = subset.Options().layout_features
    options.layout_scripts = ["*"]
    options.hinting = False
    options.glyph_names = True  # the tests compare shapes with the whole font's by name
    options.notdef_outline = True
    options.name_IDs = ["*"]
    s = subset.Subsetter(options)
    s.populate(unicodes=[ord(c) for c in characters & have], glyphs=glyphs or [])
    s.subset(font)
    font.save(out)
    return have


def with_pieces(chars):
    """`chars` and the canonical pieces of each: a shaper takes a two-part
    vowel sign (Bengali's ৌ) apart when the font maps its pieces, and the
    whole face does."""
    out, todo = set(), list(chars)
    while todo:
        c = todo.pop()
        if c in out:
            continue
        out.add(c)
        d = unicodedata.decomposition(c)
        if d and not d.startswith("<"):
            todo += [chr(int(h, 16)) for h in d.split()]
    return out


def texts(folder, lang):
    """Every line of the language's texts, a placeholder's place a line break
    (the name or number filled in is shaped on its own)."""
    _, entries = catalogue.parse_po(Path(folder) / f"{lang}.po")
    lines = []
    for e in entries:
        for t in e.msgstr.values():
            lines += catalogue.PLACEHOLDER.sub("\n", t).split("\n")
    return [l for l in lines if l.strip()]


def shaped_glyphs(font, lines):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
        f.write("\n".join(lines) + "\n")
        f.flush()
        # The trace shows the buffer after every lookup: a ligature built in
        # steps needs the glyphs of each step, not only the last.
        run = subprocess.run(["hb-shape", "--trace", "--no-positions", "--no-clusters", f"--text-file={f.name}",
                              str(font)], check=True, capture_output=True, text=True)
    names = set()
    for glyphs in re.findall(r"\[([^\]]*)\]", run.stdout + run.stderr):
        names.update(g for g in glyphs.split("|") if g)
    return names


def main(argv):
    if len(argv) not in (5, 6):
        print(__doc__, file=sys.stderr)
        return 2
    out, folder, lang, base = Path(argv[1]), argv[2], argv[3], argv[4]
    script = argv[5] if len(argv) == 6 else None
    import io, contextlib
    text = io.StringIO()
    with contextlib.redirect_stdout(text):
        catalogue.chars(folder, [lang])
    needed = with_pieces(set(text.getvalue()) | ALWAYS)
    out.parent.mkdir(parents=True, exist_ok=True)
    if script is None:
        have = cut(base, needed, out)
    else:
        base_cut, script_cut = out.with_suffix(".base.ttf"), out.with_suffix(".script.ttf")
        script_have = set(chr(c) for c in TTFont(script).getBestCmap())
        # The base keeps what the script lacks, and the digits and Latin letters
        # always; the script its own word space (Naskh's is narrower than Latin's).
        spaces = {" ", "\u00A0"} & script_have
        have = cut(base, (needed - script_have) | (ALWAYS - spaces), base_cut)
        have |= cut(script, (needed & script_have - ALWAYS) | spaces | (needed & {"\u25CC", "\u200C", "\u200D"}),
                    script_cut)
        merged = Merger().merge([str(base_cut), str(script_cut)])
        merged.save(out)
        base_cut.unlink()
        script_cut.unlink()
    # What the texts really use: each line of each text shaped by HarfBuzz.
    # The signs drawn beside the texts (a number, the speed's "×") are shaped too, so the cut keeps them.
    signs = "".join(sorted(c for c in ALWAYS if c.isprintable()))
    shaped = shaped_glyphs(out, texts(folder, lang) + [signs])
    cut(out, needed, out, glyphs=sorted(shaped | {".notdef"}))
    missing = sorted(c for c in needed - ALWAYS if c not in have and c not in "\n\t")
    if missing:
        print(f"{lang}: the fonts lack {' '.join('U+%04X' % ord(c) for c in missing)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
