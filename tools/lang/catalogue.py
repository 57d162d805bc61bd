#!/usr/bin/env python3
"""The game's text catalogue: gettext PO files with the English text as msgid.

  catalogue.py check DIR            every language of DIR/LINGUAS against DIR/zarnok.pot
  catalogue.py compile PO OUT       one language into the game's compiled form
  catalogue.py chars DIR LANG...    every character those languages' texts use (for the font cut)
  catalogue.py page DIR SITE        the web page's texts (SITE/texts.js) and a manifest per language

The compiled form is plain UTF-8 lines the game reads without a PO parser:
  zarnok-catalogue 1
  language <code>
  name <the language's name in its own words>
  direction ltr|rtl
  plural <nplurals> <C expression in n>
  <msgid>\\t<form 0>[\\t<form 1>...]            (a plural's msgid is "<singular>\\x01<plural>")
with \\\\, \\n and \\t escaped. Fuzzy and empty translations are left out:
the game shows the English text for them.
"""
import re
import sys
from pathlib import Path

PLACEHOLDER = re.compile(r"\{([a-z][a-z0-9_]*)\}")
PLURAL_JOIN = "\x01"


class Entry:
    def __init__(self):
        self.msgctxt = None
        self.msgid = None
        self.msgid_plural = None
        self.msgstr = {}  # form index -> text
        self.fuzzy = False
        self.line = 0

    def key(self):
        base = self.msgid if self.msgid_plural is None else self.msgid + PLURAL_JOIN + self.msgid_plural
        return base if self.msgctxt is None else self.msgctxt + "\x04" + base


def unquote(text, where):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise ValueError(f"{where}: a string in double quotes was expected")
    out, i, body = [], 0, text[1:-1]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise ValueError(f"{where}: unknown escape")
            out.append(escapes[body[i + 1]])
            i += 2
            continue
        if c == '"':
            raise ValueError(f"{where}: an unescaped quote")
        out.append(c)
        i += 1
    return "".join(out)


def parse_po(path):
    """The file's entries, the header's (msgid "") fields apart."""
    entries, current, field = [], Entry(), None
    lines = Path(path).read_text(encoding="utf-8").splitlines()

    def finish():
        nonlocal current
        if current.msgid is not None:
            entries.append(current)
        current = Entry()

    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        line = raw.strip()
        if not line:
            finish()
            field = None
            continue
        if line.startswith("#,"):
            if current.msgid is not None:
                finish()
            current.fuzzy = "fuzzy" in line
            continue
        if line.startswith("#"):
            continue
        if line.startswith('"'):
            if field is None:
                raise ValueError(f"{where}: a continued string with nothing before it")
            text = unquote(line, where)
            if field[0] == "msgstr":
                current.msgstr[field[1]] += text
            else:
                setattr(current, field[0], getattr(current, field[0]) + text)
            continue
        word, _, rest = line.partition(" ")
        if word in ("msgctxt", "msgid") and current.msgid is not None:
            finish()
        if word in ("msgctxt", "msgid", "msgid_plural"):
            if current.line == 0:
                current.line = number
            setattr(current, word, unquote(rest, where))
            field = (word,)
        elif word == "msgstr":
            current.msgstr[0] = unquote(rest, where)
            field = ("msgstr", 0)
        elif re.fullmatch(r"msgstr\[\d+\]", word):
            index = int(word[7:-1])
            current.msgstr[index] = unquote(rest, where)
            field = ("msgstr", index)
        else:
            raise ValueError(f"{where}: unknown line")
    finish()
    header = {}
    body = []
    for e in entries:
        if e.msgid == "" and e.msgctxt is None:
            for h in e.msgstr.get(0, "").split("\n"):
                name, _, value = h.partition(":")
                if name.strip():
                    header[name.strip()] = value.strip()
        else:
            body.append(e)
    return header, body


def plural_rule(header, where):
    """(nplurals, expression) from the Plural-Forms header."""
    forms = header.get("Plural-Forms", "nplurals=2; plural=(n != 1);")
    m = re.fullmatch(r"\s*nplurals\s*=\s*(\d+)\s*;\s*plural\s*=\s*(.+?)\s*;?\s*", forms)
    if not m:
        raise ValueError(f"{where}: Plural-Forms cannot be read: {forms}")
    return int(m.group(1)), m.group(2)


TOKEN = re.compile(r"\s*(\d+|n|&&|\|\||[=!<>]=|[<>?:()%+\-*/!])")
# C's binary operators by binding, loosest first.
BINARY = [("||",), ("&&",), ("==", "!="), ("<", ">", "<=", ">="), ("+", "-"), ("*", "/", "%")]


def plural_index(expression, n):
    """The C expression's value for n, as C computes it (unsigned integers, ?:, &&, ||)."""
    tokens, pos = [], 0
    while pos < len(expression.rstrip()):
        m = TOKEN.match(expression, pos)
        if not m:
            raise ValueError(f"the plural expression cannot be read at \"{expression[pos:]}\"")
        tokens.append(m.group(1))
        pos = m.end()
    at = [0]

    def peek():
        return tokens[at[0]] if at[0] < len(tokens) else None

    def take(want=None):
        t = peek()
        if t is None or (want and t != want):
            raise ValueError("the plural expression ends early or is unbalanced")
        at[0] += 1
        return t

    def unary():
        t = take()
        if t == "!":
            return int(not unary())
        if t == "(":
            v = conditional()
            take(")")
            return v
        if t == "n":
            return n
        if t.isdigit():
            return int(t)
        raise ValueError(f"unexpected \"{t}\" in the plural expression")

    def binary(level):
        if level == len(BINARY):
            return unary()
        v = binary(level + 1)
        while peek() in BINARY[level]:
            op, rhs = take(), binary(level + 1)
            if op in ("/", "%") and rhs == 0:
                raise ValueError("the plural expression divides by zero")
            v = {"||": lambda: int(bool(v or rhs)), "&&": lambda: int(bool(v and rhs)),
                 "==": lambda: int(v == rhs), "!=": lambda: int(v != rhs), "<": lambda: int(v < rhs),
                 ">": lambda: int(v > rhs), "<=": lambda: int(v <= rhs), ">=": lambda: int(v >= rhs),
                 "+": lambda: v + rhs, "-": lambda: v - rhs, "*": lambda: v * rhs,
                 "/": lambda: v // rhs, "%": lambda: v % rhs}[op]()
        return v

    def conditional():
        c = binary(0)
        if peek() != "?":
            return c
        take("?")
        a = conditional()
        take(":")
        b = conditional()
        return a if c else b

    value = conditional()
    if peek() is not None:
        raise ValueError(f"unexpected \"{peek()}\" after the plural expression")
    return value


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def check_entry(e, template, nplurals, where):
    problems = []
    if e.fuzzy:
        problems.append(f"{where}: \"{e.msgid}\" is marked fuzzy")
    want = nplurals if template.msgid_plural is not None else 1
    forms = [e.msgstr.get(i, "") for i in range(want)]
    extra = [i for i in e.msgstr if i >= want]
    if extra:
        problems.append(f"{where}: \"{e.msgid}\" has forms {extra} beyond the language's {want}")
    for i, text in enumerate(forms):
        if not text.strip():
            problems.append(f"{where}: \"{e.msgid}\" form {i} is not translated")
            continue
        # A plural's forms may leave out {n} (Arabic's "one" and "two" say it in words).
        need = set(placeholders(template.msgid) + placeholders(template.msgid_plural or ""))
        got = set(placeholders(text))
        if got - need:
            problems.append(f"{where}: \"{e.msgid}\" form {i} has unknown placeholders {sorted(got - need)}")
        missing = need - got - ({"n"} if template.msgid_plural is not None else set())
        if missing:
            problems.append(f"{where}: \"{e.msgid}\" form {i} lacks {sorted(missing)}")
        if text.count("\n") > template.msgid.count("\n") + 1:
            problems.append(f"{where}: \"{e.msgid}\" form {i} breaks into more lines than the English")
    return problems


def check(folder):
    folder = Path(folder)
    _, template = parse_po(folder / "zarnok.pot")
    by_key = {e.key(): e for e in template}
    problems = []
    if len(by_key) != len(template):
        problems.append("zarnok.pot: a text is listed twice")
    languages = (folder / "LINGUAS").read_text(encoding="utf-8").split()
    for lang in languages:
        path = folder / f"{lang}.po"
        if not path.exists():
            problems.append(f"{path}: missing")
            continue
        header, entries = parse_po(path)
        if header.get("Language") != lang:
            problems.append(f"{path}: its Language header is not \"{lang}\"")
        if not header.get("X-Language-Name"):
            problems.append(f"{path}: no X-Language-Name (the language's name in its own words)")
        try:
            nplurals, expression = plural_rule(header, path)
            for n in range(0, 1001):
                if not 0 <= plural_index(expression, n) < nplurals:
                    problems.append(f"{path}: the plural rule gives a form beyond {nplurals} for n={n}")
                    break
        except ValueError as err:
            problems.append(f"{path}: {err}")
            continue
        have = {}
        for e in entries:
            where = f"{path}:{e.line}"
            if e.key() in have:
                problems.append(f"{where}: \"{e.msgid}\" translated twice")
            have[e.key()] = e
            if e.key() not in by_key:
                problems.append(f"{where}: \"{e.msgid}\" is no text of the game's (not in zarnok.pot)")
                continue
            problems += check_entry(e, by_key[e.key()], nplurals, where)
        for key, t in by_key.items():
            if key not in have:
                problems.append(f"{path}: \"{t.msgid}\" is missing")
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(languages)} languages, {len(template)} texts, {len(problems)} problems")
    return 1 if problems else 0


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


RIGHT_TO_LEFT = {"ar", "ur", "fa", "he"}


def compile_po(po, out):
    header, entries = parse_po(po)
    nplurals, expression = plural_rule(header, po)
    code = header.get("Language", Path(po).stem)
    lines = ["zarnok-catalogue 1", f"language {code}", f"name {header.get('X-Language-Name', code)}",
             f"direction {'rtl' if code.split('_')[0] in RIGHT_TO_LEFT else 'ltr'}", f"plural {nplurals} {expression}"]
    for e in entries:
        want = nplurals if e.msgid_plural is not None else 1
        forms = [e.msgstr.get(i, "") for i in range(want)]
        if e.fuzzy or not all(f.strip() for f in forms):
            continue
        lines.append("\t".join(escape(s) for s in [e.key()] + forms))
    Path(out).parent.mkdir(parents=True, exist_ok=True)
    Path(out).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return 0


def chars(folder, languages):
    seen = set()
    for lang in languages:
        _, entries = parse_po(Path(folder) / f"{lang}.po")
        for e in entries:
            for text in e.msgstr.values():
                seen.update(PLACEHOLDER.sub("", text))
    seen.discard("\n")
    seen.discard("\t")
    sys.stdout.write("".join(sorted(seen)))
    return 0


# The texts the web page shows before the game runs, and its manifest's.
PAGE_TEXTS = ["Loading Zarnok…", "Zarnok cannot start here: {why}.",
              "A 3D race board game: four teams, sixteen pawns, one die under a glass dome.",
              "This browser keeps no saved game here: the game plays on, but it is lost when the page closes.",
              "Zarnok stopped on a fault ({what}). Reload the page to go on from the last turn.",
              "Zarnok is open in another tab", "Play here",
              "Zarnok, a race board game. Space or Enter throws the die, Tab chooses a pawn, Enter moves it, "
              "Escape opens the settings.",
              "Game controls"]
MANIFEST_DESCRIPTION = PAGE_TEXTS[2]


def page(folder, site):
    import json
    folder, site = Path(folder), Path(site)
    languages = (folder / "LINGUAS").read_text(encoding="utf-8").split()
    manifest = json.loads((site / "manifest.webmanifest").read_text(encoding="utf-8"))
    texts = {}
    for lang in languages:
        header, entries = parse_po(folder / f"{lang}.po")
        found = {e.msgid: e.msgstr.get(0, "") for e in entries if e.msgid in PAGE_TEXTS and not e.fuzzy}
        shown = {k: v for k, v in found.items() if v.strip()}
        rtl = lang.split("_")[0] in RIGHT_TO_LEFT
        texts[lang] = {"dir": "rtl" if rtl else "ltr", "texts": shown}
        own = dict(manifest, lang=lang.replace("_", "-"), dir="rtl" if rtl else "ltr",
                   description=shown.get(MANIFEST_DESCRIPTION, manifest["description"]))
        (site / f"manifest-{lang}.webmanifest").write_text(json.dumps(own, ensure_ascii=False, indent=1) + "\n",
                                                          encoding="utf-8")
    (site / "texts.js").write_text("// The page's own texts in each language (tools/lang/catalogue.py page).\n"
                                   "self.zarnokTexts = " + json.dumps(texts, ensure_ascii=False) + ";\n",
                                   encoding="utf-8")
    return 0


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "check":
            return check(argv[2])
        if len(argv) == 4 and argv[1] == "compile":
            return compile_po(argv[2], argv[3])
        if len(argv) == 4 and argv[1] == "page":
            return page(argv[2], argv[3])
        if len(argv) >= 4 and argv[1] == "chars":
            return chars(argv[2], argv[3:])
    except (OSError, ValueError) as err:
        print(err, file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
