#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The design report as files a reader gets, checked with other programs
than the one that wrote them:

- `pitchap --report OUT.pdf` without a display exits 0; `qpdf --check`
  passes; every font is embedded (pdffonts); the figures table and the gear
  ratios that pdftotext extracts agree with `pitchap-cli --analysis` for the
  same design, to the four significant digits the report prints;
- `pitchap --report OUT.html` is HTML whose elements nest and close (Python's
  html.parser), each inline SVG parses as XML, nothing refers to a network
  address or a file beside it, and its figures table agrees likewise; what
  each chart draws in its plot (regions, curves, marks) stays inside the
  plot's box, as in the PDF, though SVG keeps no clip; and the file is small
  enough to send by mail;
- the report of a project (made by pitchap-cli --tune-regimes with a
  robustness check) names the project and prints each regime's share as
  the project file holds it;
- stored designs stand side by side: one column each, named, with its own
  ratios, in the PDF and the HTML, and each named whole in the charts'
  legends;
- under `--language en` neither file holds a Cyrillic letter;
- a refused command line exits 1 with a message and leaves the file at OUT
  as it was.

  report_check.py PITCHAP PITCHAP_CLI
"""
import html.parser
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PITCHAP, CLI = sys.argv[1], sys.argv[2]

# Designs: the arguments both programs take.
DESIGNS = [
    ["--preset", "0"],
    ["--preset", "7"],  # misses requirements in some rows
    ["0.655", "13.75", "3.73", "0.872", "0.275", "--mu", "1.5", "--nu", "0.4"],
]

# A row of the report's figures table and the pitchap-cli --analysis line
# with the same figure.
FIGURE_LINES = [
    ("Перерегулирование (Эйлер), %", "overshoot, %"),
    ("Перерегулирование (точное), %", "exact overshoot, %"),
    ("Время регулирования 5 % (Эйлер), с", "settling time 5 %, s"),
    ("Время регулирования 5 % (точное), с", "exact settling time 5 %, s"),
    ("Время нарастания (точное), с", "exact rise time 10-90 %, s"),
    ("Запас по фазе, °", "phase margin, deg"),
    ("Запас по амплитуде, дБ", "gain margin, dB"),
    ("Запас по запаздыванию, с", "delay margin, s"),
    ("Ms (пик чувствительности)", "sensitivity peak Ms"),
    ("Mt (пик дополнительной чувствительности)", "complementary peak Mt"),
    ("Дисковый запас α", "disk margin"),
    ("Пиковая команда (Эйлер)", "peak command per unit step"),
]
DAMPING_ROW = "Наименьшее демпфирование комплексных полюсов"
# An HTML report that a mail attachment takes.
HTML_BYTES_MAX = 1_500_000

failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


# The user's settings (a stored language choice among them) stay out of it.
SETTINGS = tempfile.TemporaryDirectory()


def headless_env():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PITCHAP_LANGUAGE")}
    env["LC_ALL"] = "C.UTF-8"  # a decimal point in both programs
    env["XDG_CONFIG_HOME"] = SETTINGS.name
    env.pop("XDG_RUNTIME_DIR", None)  # as in cron or ssh: still no word on it
    return env


def cli_arguments(design):
    """pitchap takes a project file as it is, pitchap-cli after --project."""
    arguments = []
    for a in design:
        arguments += ["--project", a] if a.endswith(".pitchap") else [a]
    return arguments


def cli_figures(design):
    out = subprocess.run([CLI, "--analysis"] + cli_arguments(design), capture_output=True, text=True,
                         env=headless_env(), check=True).stdout
    figures = {}
    zetas = []
    for line in out.splitlines():
        m = re.match(r"^(\S.*?)\s{2,}(\S+)$", line)
        if m:
            figures[m.group(1)] = m.group(2)
        p = re.match(r"^\d+\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)$", line)
        if p and float(p.group(2)) != 0.0:
            zetas.append(float(p.group(3)))
    figures[DAMPING_ROW] = repr(min(zetas)) if zetas else "none"
    return figures


def agrees(shown, exact):
    """The report's text of a figure against the full figure."""
    if exact in ("none", "nan"):
        return shown == "—"
    value = float(exact)
    if math.isinf(value):
        return shown == ("∞" if value > 0 else "-∞")
    try:
        got = float(shown)
    except ValueError:
        return False
    if value == 0.0:
        return got == 0.0
    unit = 10.0 ** (math.floor(math.log10(abs(value))) - 3)
    return abs(got - value) <= 0.5 * unit * (1 + 1e-9)


def check_figures(where, value_of, figures):
    """value_of(row name) is the report's text of that row's value."""
    for row, key in FIGURE_LINES + [(DAMPING_ROW, DAMPING_ROW)]:
        shown = value_of(row)
        exact = figures.get(key if row != DAMPING_ROW else DAMPING_ROW)
        if shown is None or exact is None or not agrees(shown, exact):
            fail(f"{where}: '{row}' is {shown!r}, pitchap-cli gives {exact!r}")


def run_report(out, design, language=None):
    env = headless_env()
    if language:
        env["PITCHAP_LANGUAGE"] = language
    return subprocess.run([PITCHAP, "--report", out] + design, capture_output=True, text=True,
                          env=env, timeout=600)


def written_report(out, design, where):
    """Writes the report; its file, or None after saying why not. A report
    written says nothing on standard error."""
    r = run_report(out, design)
    if r.returncode != 0 or not os.path.exists(out):
        fail(f"{where}: exit {r.returncode}: {r.stderr}")
        return None
    if r.stderr:
        fail(f"{where}: a report written says {r.stderr!r} on standard error")
    return out


def check_pdf(folder, design):
    where = "PDF " + " ".join(design)
    out = written_report(os.path.join(folder, "report.pdf"), design, where)
    if out is None:
        return
    q = subprocess.run(["qpdf", "--check", out], capture_output=True, text=True)
    if q.returncode != 0:
        fail(f"{where}: qpdf --check: {q.stdout}{q.stderr}")
    fonts = subprocess.run(["pdffonts", out], capture_output=True, text=True, check=True).stdout
    # name, type, encoding, then emb sub uni and the object's number
    rows = [line.split() for line in fonts.splitlines()[2:]]
    if not rows or any(len(t) < 6 or t[-5] != "yes" for t in rows):
        fail(f"{where}: a font is not embedded:\n{fonts}")
    text = subprocess.run(["pdftotext", "-layout", out, "-"], capture_output=True, text=True,
                          check=True).stdout
    lines = text.splitlines()

    def value_of(row):
        for line in lines:
            if line.startswith(row + " "):
                rest = line[len(row):].split()
                return rest[0] if rest else None
        return None

    figures = cli_figures(design)
    check_figures(where, value_of, figures)
    # The gear ratios in use, in the row after "рассчитанные".
    for line in lines:
        if line.startswith("используемые "):
            shown = line.split()[1:5]
            for name, value in zip(["mu", "iv", "nu", "Tnu"], shown):
                if not agrees(value, figures[name]):
                    fail(f"{where}: {name} in use is {value}, pitchap-cli gives {figures[name]}")
            break
    else:
        fail(f"{where}: no row of the ratios in use")
    return text


class NestingParser(html.parser.HTMLParser):
    """Elements that open and close in order, and the cells of the tables."""
    VOID = {"meta", "br", "img", "hr", "link", "input", "col", "area", "base", "wbr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.errors, self.rows, self.cell = [], [], [], None
        self.depth_svg = 0

    def handle_starttag(self, tag, attrs):
        if tag not in self.VOID:
            self.stack.append(tag)
        for name, value in attrs:
            if name in ("href", "src", "xlink:href") and value and not value.startswith("#"):
                self.errors.append(f"<{tag} {name}={value!r}> refers outside the file")
        if tag == "tr":
            self.rows.append([])
        if tag in ("td", "th"):
            self.cell = ""

    def handle_startendtag(self, tag, attrs):
        for name, value in attrs:
            if name in ("href", "src", "xlink:href") and value and not value.startswith("#"):
                self.errors.append(f"<{tag} {name}={value!r}> refers outside the file")

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> closes {self.stack[-1:] or 'nothing'}")
        else:
            self.stack.pop()
        if tag in ("td", "th") and self.rows:
            self.rows[-1].append(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


SVG_NS = "{http://www.w3.org/2000/svg}"


def svg_drawings(svg):
    """Each polyline or path of an SVG (as QSvgGenerator writes it) as its
    group's translation, the group's stroke attributes and its points."""
    out = []

    def walk(element, attributes, offset):
        transform = element.get("transform")
        if transform:
            m = re.match(r"matrix\(([^)]*)\)", transform)
            a = [float(v) for v in m.group(1).split(",")]
            offset = (offset[0] + a[4], offset[1] + a[5])  # no turn or scale here
        attributes = dict(attributes, **element.attrib)
        tag = element.tag.replace(SVG_NS, "")
        numbers = None
        if tag == "polyline":
            numbers = element.get("points", "")
        elif tag == "path":
            numbers = element.get("d", "")
        if numbers is not None:
            values = [float(v) for v in re.findall(r"-?[\d.]+(?:e-?\d+)?", numbers)]
            out.append((offset, attributes, list(zip(values[0::2], values[1::2]))))
        for child in element:
            walk(child, attributes, offset)

    walk(ET.fromstring(svg), {}, (0.0, 0.0))
    return out


def check_svg_clipped(where, svg):
    """What is drawn at the plot's corner (the data: regions, lines, marks)
    lies within the box that the grey solid grid and axis lines span (the
    longest of them: ticks are short)."""
    drawings = svg_drawings(svg)
    across, down = [], []
    for (dx, dy), attributes, points in drawings:
        colour = attributes.get("stroke", "")
        grey = re.fullmatch(r"#([0-9a-f]{2})\1\1", colour)
        if (len(points) == 2 and grey and attributes.get("stroke-width") == "1"
                and "stroke-dasharray" not in attributes):
            (x1, y1), (x2, y2) = points
            if y1 == y2:
                across.append((x1 + dx, x2 + dx))
            elif x1 == x2:
                down.append((y1 + dy, y2 + dy))
    xs = [v for a, b in across if abs(b - a) >= 0.9 * max(abs(b - a) for a, b in across)
          for v in (a, b)] if across else []
    ys = [v for a, b in down if abs(b - a) >= 0.9 * max(abs(b - a) for a, b in down)
          for v in (a, b)] if down else []
    if not xs or not ys:
        fail(f"{where}: no grid lines to find the plot by")
        return
    left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)
    slack = 0.01
    data = [(points, (dx, dy)) for (dx, dy), _, points in drawings
            if abs(dx - left) <= slack and abs(dy - top) <= slack and points]
    if not data:
        fail(f"{where}: nothing drawn at the plot's corner ({left}, {top})")
    for points, (dx, dy) in data:
        outside = [(x + dx, y + dy) for x, y in points
                   if not (left - slack <= x + dx <= right + slack
                           and top - slack <= y + dy <= bottom + slack)]
        if outside:
            fail(f"{where}: drawn outside the plot ({left}, {top}) - ({right}, {bottom}): "
                 f"{outside[:3]}")
            return


def check_html(folder, design):
    where = "HTML " + " ".join(design)
    out = written_report(os.path.join(folder, "report.html"), design, where)
    if out is None:
        return
    with open(out, encoding="utf-8") as f:
        page = f.read()
    if not page.startswith("<!DOCTYPE html>"):
        fail(f"{where}: no HTML5 doctype")
    parser = NestingParser()
    parser.feed(page)
    parser.close()
    if parser.stack:
        parser.errors.append(f"left open: {parser.stack}")
    for e in parser.errors[:5]:
        fail(f"{where}: {e}")
    if re.search(r"url\((?!#)", page) or re.search(r"@import", page):
        fail(f"{where}: a style refers outside the file")
    svgs = re.findall(r"<svg\b.*?</svg>", page, flags=re.S)
    if len(svgs) < 5:
        fail(f"{where}: {len(svgs)} inline SVG charts")
    for i, svg in enumerate(svgs):
        try:
            ET.fromstring(svg)
        except ET.ParseError as e:
            fail(f"{where}: SVG {i} is not XML: {e}")
            continue
        check_svg_clipped(f"{where}: SVG {i}", svg)
    size = len(page.encode("utf-8"))
    if size > HTML_BYTES_MAX:
        fail(f"{where}: {size} bytes, more than {HTML_BYTES_MAX}")
    cells = {row[0]: row[1] for row in parser.rows if len(row) >= 2}
    check_figures(where, cells.get, cli_figures(design))


def check_refusals(folder):
    out = os.path.join(folder, "kept.pdf")
    with open(out, "wb") as f:
        f.write(b"before")
    cases = [
        (["--report", out, "--preset", "9"], out),
        (["--report", out, "1", "2", "3"], out),
        (["--report", out, "--preset", "1", "--mu", "x"], out),
        (["--report", os.path.join(folder, "report.txt"), "--preset", "1"], None),
        (["--report", os.path.join(folder, "missing", "r.pdf"), "--preset", "1"], None),
        (["--report", out, os.path.join(folder, "absent.pitchap")], out),
        (["--report", out, "--preset", "1", "--language", "fr"], out),
    ]
    for args, kept in cases:
        r = subprocess.run([PITCHAP] + args, capture_output=True, text=True, env=headless_env(),
                           timeout=600)
        if r.returncode != 1 or "pitchap: " not in r.stderr:
            fail(f"{' '.join(args)}: exit {r.returncode}, stderr {r.stderr!r}")
        if kept:
            with open(kept, "rb") as f:
                if f.read() != b"before":
                    fail(f"{' '.join(args)}: the file was changed")
    if os.path.exists(os.path.join(folder, "report.txt")):
        fail("a report.txt was written")


def check_project(folder):
    """The tuned set of regimes 0 and 1 with its robustness on drawn aircraft."""
    project = os.path.join(folder, "tuned.pitchap")
    subprocess.run([CLI, "--tune-regimes", "--regimes", "0,1", "--spread", "10",
                    "--samples-per-regime", "100", "--threads", "2", "--save-project", project],
                   capture_output=True, env=headless_env(), check=True)
    with open(project, encoding="utf-8") as f:
        shares = [r["share_percent"] for r in
                  json.load(f)["regime_tuning"]["result"]["robustness"]["regimes"]]
    text = check_pdf(folder, [project]) or ""
    lines = text.splitlines()
    if not any(re.match(r"^Проект\s+tuned\s*$", line) for line in lines):
        fail("project: the title block does not name it")
    section = text[text.find("Робастность по режимам"):]
    for regime, share in enumerate(shares):
        row = [line for line in section.splitlines() if line.startswith(f"{regime}: ")]
        if not row or f" {share:g} " not in row[0] + " ":
            fail(f"project: regime {regime}'s share {share:g} % is not in {row}")
    check_html(folder, [project])


def check_stored(folder):
    """Two stored designs beside the design in view, in both files."""
    base = os.path.join(folder, "base.pitchap")
    subprocess.run([CLI, "--preset", "2", "--save-project", base], capture_output=True,
                   env=headless_env(), check=True)
    with open(base, encoding="utf-8") as f:
        project = json.load(f)
    long_name = "the set for the landing approach, third try"
    kept = [("slow <b>set</b>", 1.25, 3.5, 0.35), ("fast set", 4.5, 9.25, 0.75),
            (long_name, 2.5, 6.5, 0.5)]
    for name, mu, iv, nu in kept:
        design = dict(project["coefficients"])
        design.update({"name": name, "mu": mu, "iv": iv, "nu": nu})
        project["stored_designs"].append(design)
    path = os.path.join(folder, "stored.pitchap")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(project, f)

    def columns(rows, where):
        """The stored designs' columns of the side-by-side table: name -> mu."""
        header = next((r for r in rows if r[:2] == ["Показатель", "Требование"]), None)
        if header is None:
            fail(f"{where}: no side-by-side table")
            return {}
        mu_row = next((r for r in rows if r and r[0] == "mu"), [])
        return dict(zip(header[2:], mu_row[2:]))

    out = os.path.join(folder, "stored.html")
    r = run_report(out, [path])
    if r.returncode != 0:
        fail(f"stored: exit {r.returncode}: {r.stderr}")
        return
    parser = NestingParser()
    with open(out, encoding="utf-8") as f:
        parser.feed(f.read())
    shown = columns(parser.rows, "stored HTML")
    for name, mu, _, _ in kept:
        if name not in shown or not agrees(shown[name], f"{mu:.17g}"):
            fail(f"stored HTML: no column '{name}' with mu {mu}: {shown}")
    text = check_pdf(folder, [path]) or ""
    for name, _, _, _ in kept:
        if name not in text:
            fail(f"stored PDF: '{name}' is not in the report")
    # Named whole in the legends of the response, Bode and Nyquist charts.
    if text.count(long_name) < 4:
        fail(f"stored PDF: '{long_name}' is whole in {text.count(long_name)} legends, not 4")


CYRILLIC = re.compile("[\u0400-\u04ff]")


def check_english(folder):
    """The report's own texts and the windows' ones it borrows, in English."""
    for name in ("english.pdf", "english.html"):
        out = os.path.join(folder, name)
        r = run_report(out, ["--preset", "3"], language="en")
        if r.returncode != 0:
            fail(f"English {name}: exit {r.returncode}: {r.stderr}")
            continue
        if name.endswith(".pdf"):
            text = subprocess.run(["pdftotext", out, "-"], capture_output=True, text=True,
                                  check=True).stdout
        else:
            with open(out, encoding="utf-8") as f:
                text = f.read()
            if '<html lang="en">' not in text:
                fail(f"English {name}: the page does not say it is English")
        found = sorted({line.strip() for line in text.splitlines() if CYRILLIC.search(line)})
        if found:
            fail(f"English {name}: Cyrillic in {found[:5]}")


with tempfile.TemporaryDirectory() as folder:
    check_stored(folder)
    check_english(folder)
    for design in DESIGNS:
        check_pdf(folder, design)
        check_html(folder, design)
    check_project(folder)
    check_refusals(folder)

sys.exit(1 if failures else 0)
