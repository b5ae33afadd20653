"""What python3-xlrd reads from an Excel 97-2003 file, as JSON on standard output.

Run by the print tests' support (tmprinttest::XlsRead) with Debian's Python:
    /usr/bin/python3 xls_dump.py FILE
xlrd opens the file with formatting_info=True (an .xlsx file without: xlrd
reads no formatting there); the findings it reports come back as "log", so a
test can require a clean read.
Colours are given as [red, green, blue] (null for "automatic").
"""
import io
import json
import sys

import xlrd


def colour(book, index):
    rgb = book.colour_map.get(index)
    return list(rgb) if rgb is not None else None


def main(path):
    log = io.StringIO()
    # xlrd reads the formatting of Excel 97-2003 files only.
    formatting = not path.lower().endswith(".xlsx")
    book = xlrd.open_workbook(path, formatting_info=formatting, logfile=log, verbosity=1)
    out = {"sheets": book.sheet_names(), "palette": len(book.palette_record)}
    sheet = book.sheet_by_index(0)
    out["nrows"], out["ncols"] = sheet.nrows, sheet.ncols
    cells = []
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            cells.append({"r": r, "c": c, "type": cell.ctype, "text": cell.value if cell.ctype == xlrd.XL_CELL_TEXT else "",
                          "xf": cell.xf_index})
    out["cells"] = cells
    out["merged"] = [list(m) for m in sheet.merged_cells]
    out["columns"] = {str(c): {"width": info.width, "hidden": info.hidden} for c, info in sheet.colinfo_map.items()}
    out["rows"] = {str(r): {"height": info.height, "hidden": info.hidden} for r, info in sheet.rowinfo_map.items()}
    out["defaultRowHeight"] = sheet.default_row_height
    out["fonts"] = [{"name": f.name, "height": f.height, "bold": f.bold, "italic": f.italic,
                     "underline": f.underline_type, "colour": colour(book, f.colour_index)} for f in book.font_list]
    xfs = []
    for xf in book.xf_list if formatting else []:
        b = xf.border
        xfs.append({
            "font": xf.font_index, "style": xf.is_style, "halign": xf.alignment.hor_align,
            "valign": xf.alignment.vert_align, "wrap": xf.alignment.text_wrapped,
            "lines": [b.left_line_style, b.right_line_style, b.top_line_style, b.bottom_line_style],
            "lineColours": [colour(book, i) for i in (b.left_colour_index, b.right_colour_index,
                                                      b.top_colour_index, b.bottom_colour_index)],
            "pattern": xf.background.fill_pattern,
            "fill": colour(book, xf.background.pattern_colour_index),
        })
    out["xfs"] = xfs
    # name -> [built in (1) or not, XF], from the STYLE records.
    out["styles"] = {name: [built_in, xf] for name, (built_in, xf) in book.style_name_map.items()}
    # xlrd marks what it finds wrong with "***" or "!!!"; the rest of its
    # talk (the code page, the colours used) is no finding.
    out["log"] = "\n".join(line for line in log.getvalue().splitlines() if "***" in line or "!!!" in line)
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
