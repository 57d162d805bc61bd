"""The catalogue's checker finds each fault a translation can have, and the
compiled form keeps what the game reads."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "lang"))
import catalogue  # noqa: E402

TEMPLATE = '''msgid ""
msgstr ""

msgid "Your turn"
msgstr ""

msgid "{colour}'s turn"
msgstr ""

msgid "{n} person"
msgid_plural "{n} people"
msgstr[0] ""
msgstr[1] ""
'''

GOOD = '''msgid ""
msgstr ""
"Language: ru\\n"
"X-Language-Name: Русский\\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\\n"

msgid "Your turn"
msgstr "Ваш ход"

msgid "{colour}'s turn"
msgstr "Ход: {colour}"

msgid "{n} person"
msgid_plural "{n} people"
msgstr[0] "{n} человек"
msgstr[1] "{n} человека"
msgstr[2] "{n} человек"
'''


def folder_with(po):
    d = tempfile.TemporaryDirectory()
    Path(d.name, "zarnok.pot").write_text(TEMPLATE, encoding="utf-8")
    Path(d.name, "LINGUAS").write_text("ru\n", encoding="utf-8")
    Path(d.name, "ru.po").write_text(po, encoding="utf-8")
    return d


class Check(unittest.TestCase):
    def problems(self, po):
        with folder_with(po) as d:
            import io, contextlib
            err = io.StringIO()
            with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
                code = catalogue.check(d)
            return code, err.getvalue()

    def test_a_whole_language_passes(self):
        self.assertEqual(self.problems(GOOD), (0, ""))

    def test_each_fault_is_named(self):
        cases = [
            ("missing text", GOOD.replace('msgid "Your turn"\nmsgstr "Ваш ход"\n', ""), '"Your turn" is missing'),
            ("empty text", GOOD.replace('"Ваш ход"', '""'), "not translated"),
            ("lost placeholder", GOOD.replace("Ход: {colour}", "Ход"), "lacks ['colour']"),
            ("unknown placeholder", GOOD.replace("Ход: {colour}", "Ход: {color}"), "unknown placeholders ['color']"),
            ("a form short", GOOD.replace('msgstr[2] "{n} человек"\n', ""), "form 2 is not translated"),
            ("a form too many", GOOD.replace('msgstr[2] "{n} человек"', 'msgstr[2] "{n} человек"\nmsgstr[3] "x"'),
             "beyond the language's 3"),
            ("fuzzy", GOOD.replace('msgid "Your turn"', '#, fuzzy\nmsgid "Your turn"'), "fuzzy"),
            ("no text of the game", GOOD + '\nmsgid "Old text"\nmsgstr "Старый"\n', "not in zarnok.pot"),
            ("wrong language", GOOD.replace("Language: ru", "Language: uk"), "Language header"),
            ("no own name", GOOD.replace('"X-Language-Name: Русский\\n"\n', ""), "X-Language-Name"),
            ("rule past its forms", GOOD.replace("nplurals=3", "nplurals=2"), "beyond 2"),
            ("rule unreadable", GOOD.replace("plural=(n%10", "plural=(x%10"), "cannot be read"),
        ]
        for name, po, said in cases:
            with self.subTest(name):
                code, err = self.problems(po)
                self.assertEqual(code, 1)
                self.assertIn(said, err)

    def test_the_compiled_form_keeps_texts_forms_and_direction(self):
        with folder_with(GOOD.replace("Language: ru", "Language: ar")) as d:
            out = Path(d, "ar.cat")
            catalogue.compile_po(Path(d, "ru.po"), out)
            lines = out.read_text(encoding="utf-8").splitlines()
        self.assertEqual(lines[:4], ["zarnok-catalogue 1", "language ar", "name Русский", "direction rtl"])
        self.assertIn("Your turn\tВаш ход", lines)
        self.assertIn("{n} person\x01{n} people\t{n} человек\t{n} человека\t{n} человек", lines)


class Page(unittest.TestCase):
    def test_the_pages_texts_and_manifests_come_in_each_language(self):
        import json
        with tempfile.TemporaryDirectory() as site:
            Path(site, "manifest.webmanifest").write_text(json.dumps(
                {"name": "Zarnok", "description": catalogue.MANIFEST_DESCRIPTION}), encoding="utf-8")
            lang = Path(__file__).resolve().parents[2] / "assets" / "lang"
            self.assertEqual(catalogue.page(lang, site), 0)
            script = Path(site, "texts.js").read_text(encoding="utf-8")
            texts = json.loads(script[script.index("=") + 1:].strip().rstrip(";"))
            for code, words in [("hi", "लोड"), ("ar", "تحميل"), ("de", "Zarnok")]:
                with self.subTest(code):
                    manifest = json.loads(Path(site, f"manifest-{code}.webmanifest").read_text(encoding="utf-8"))
                    self.assertNotEqual(manifest["description"], catalogue.MANIFEST_DESCRIPTION)
                    self.assertEqual(manifest["description"], texts[code]["texts"][catalogue.MANIFEST_DESCRIPTION])
                    self.assertIn(words, texts[code]["texts"]["Loading Zarnok…"])
                    self.assertEqual(set(texts[code]["texts"]), set(catalogue.PAGE_TEXTS))
            self.assertEqual((texts["ar"]["dir"], texts["ur"]["dir"], texts["hi"]["dir"]), ("rtl", "rtl", "ltr"))
            self.assertEqual(json.loads(Path(site, "manifest-ur.webmanifest").read_text(encoding="utf-8"))["dir"], "rtl")

    def test_every_text_the_page_shows_goes_into_its_texts(self):
        import re
        script = Path(__file__).resolve().parents[2] / "src" / "platform" / "web" / "page" / "page.js"
        shown = set(re.findall(r"\btr\('((?:[^'\\]|\\.)*)'\)", script.read_text(encoding="utf-8")))
        self.assertGreater(len(shown), 5)
        self.assertEqual(shown - set(catalogue.PAGE_TEXTS), set(), "the page shows texts its texts.js lacks")


class Shipped(unittest.TestCase):
    def test_every_language_has_every_text(self):
        import io, contextlib
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            code = catalogue.check(Path(__file__).resolve().parents[2] / "assets" / "lang")
        self.assertEqual(code, 0, err.getvalue())


if __name__ == "__main__":
    unittest.main()
