#!/usr/bin/env python3
"""Writes the DXF header and footer tables of the installation
(initdxfR14.par, fimdxfR14.par, initdxf2013.par, fimdxf2013.par) into the
folder given (sample/tabelas by default).

The column program copies a header table line by line up to its line "##F",
writes the drawing's entities (handles from 101 up, owner 1F, the model
space) and copies the footer table up to its line "EOF". So the header ends
with an open ENTITIES section whose last line is "  0"; every handle of both
tables is below 100 hexadecimal; the model space's block record is 1F; the
value of $HANDSEED is replaced by the program with the next free handle.
Layers 0 to 20 and 99 are declared (the pens and text kinds of the drawings;
the program declares any other layer a drawing uses), and the text styles of
configdxf.par: ROMANS, ARIAL and Standard. The program also writes the
drawing's own extents, units and view over the values here."""
import sys
from pathlib import Path

LAYERS = [str(i) for i in range(0, 21)] + ["99"]
STYLES = [("Standard", "txt"), ("ROMANS", "romans.shx"), ("ARIAL", "arial.ttf")]


class Dxf:
    def __init__(self):
        self.lines = []
        self.next = 0x2F  # handles up to 2F are given by hand below

    def g(self, code, value):
        self.lines += ["%3d" % code, str(value)]

    def h(self):
        self.next += 1
        assert self.next < 0x100
        return "%X" % self.next


def header(v2013):
    d = Dxf()
    g = d.g
    acad = "AC1027" if v2013 else "AC1014"
    g(0, "SECTION"); g(2, "HEADER")
    g(9, "$ACADVER"); g(1, acad)
    if v2013:
        g(9, "$ACADMAINTVER"); g(70, 105)
    g(9, "$DWGCODEPAGE"); g(3, "ANSI_1252")
    g(9, "$INSBASE"); g(10, "0.0"); g(20, "0.0"); g(30, "0.0")
    g(9, "$EXTMIN"); g(10, "0.0"); g(20, "0.0"); g(30, "0.0")
    g(9, "$EXTMAX"); g(10, "1000.0"); g(20, "1000.0"); g(30, "0.0")
    g(9, "$LIMMIN"); g(10, "0.0"); g(20, "0.0")
    g(9, "$LIMMAX"); g(10, "1000.0"); g(20, "1000.0")
    g(9, "$TEXTSTYLE"); g(7, "Standard")
    g(9, "$CLAYER"); g(8, "0")
    g(9, "$CELTYPE"); g(6, "ByLayer")
    g(9, "$INSUNITS"); g(70, 0)  # drawing units, no length unit
    g(9, "$MEASUREMENT"); g(70, 1)
    g(9, "$HANDSEED"); g(5, "100")
    g(0, "ENDSEC")
    g(0, "SECTION"); g(2, "CLASSES"); g(0, "ENDSEC")
    g(0, "SECTION"); g(2, "TABLES")

    def table(name, handle, count):
        g(0, "TABLE"); g(2, name); g(5, handle); g(330, "0"); g(100, "AcDbSymbolTable"); g(70, count)

    def record(kind, owner, sub, name, handle=None):
        hh = handle or d.h()
        g(0, kind); g(5, hh); g(330, owner); g(100, "AcDbSymbolTableRecord"); g(100, sub); g(2, name); g(70, 0)
        return hh

    table("VPORT", "8", 1)
    record("VPORT", "8", "AcDbViewportTableRecord", "*Active")
    for c, v in [(10, "0.0"), (20, "0.0"), (11, "1.0"), (21, "1.0"), (12, "500.0"), (22, "400.0"),
                 (13, "0.0"), (23, "0.0"), (14, "10.0"), (24, "10.0"), (15, "10.0"), (25, "10.0"),
                 (16, "0.0"), (26, "0.0"), (36, "1.0"), (17, "0.0"), (27, "0.0"), (37, "0.0"),
                 (40, "1000.0"), (41, "1.34"), (42, "50.0"), (43, "0.0"), (44, "0.0"), (50, "0.0"),
                 (51, "0.0"), (71, 0), (72, 100), (73, 1), (74, 3), (75, 0), (76, 0), (77, 0), (78, 0)]:
        g(c, v)
    g(0, "ENDTAB")

    table("LTYPE", "5", 3)
    for name in ["ByBlock", "ByLayer", "Continuous"]:
        record("LTYPE", "5", "AcDbLinetypeTableRecord", name)
        g(3, "Linha cheia" if name == "Continuous" else "")
        g(72, 65); g(73, 0); g(40, "0.0")
    g(0, "ENDTAB")

    table("LAYER", "2", len(LAYERS))
    for name in LAYERS:
        record("LAYER", "2", "AcDbLayerTableRecord", name)
        g(62, 7); g(6, "Continuous")
        if v2013:
            g(370, -3)  # no plot style: colour-dependent plotting needs none
    g(0, "ENDTAB")

    table("STYLE", "3", len(STYLES))
    for name, font in STYLES:
        record("STYLE", "3", "AcDbTextStyleTableRecord", name)
        g(40, "0.0"); g(41, "1.0"); g(50, "0.0"); g(71, 0); g(42, "2.5"); g(3, font); g(4, "")
    g(0, "ENDTAB")

    table("VIEW", "6", 0); g(0, "ENDTAB")
    table("UCS", "7", 0); g(0, "ENDTAB")
    table("APPID", "9", 1)
    record("APPID", "9", "AcDbRegAppTableRecord", "ACAD", "12")
    g(0, "ENDTAB")
    g(0, "TABLE"); g(2, "DIMSTYLE"); g(5, "A"); g(330, "0"); g(100, "AcDbSymbolTable"); g(70, 1)
    if v2013:
        g(100, "AcDbDimStyleTable"); g(71, 0)
    g(0, "DIMSTYLE"); g(105, "27"); g(330, "A"); g(100, "AcDbSymbolTableRecord")
    g(100, "AcDbDimStyleTableRecord"); g(2, "Standard"); g(70, 0)
    g(0, "ENDTAB")
    table("BLOCK_RECORD", "1", 2)
    g(0, "BLOCK_RECORD"); g(5, "1F"); g(330, "1"); g(100, "AcDbSymbolTableRecord")
    g(100, "AcDbBlockTableRecord"); g(2, "*Model_Space")
    if v2013:
        g(340, "1E"); g(70, 0); g(280, 1); g(281, 0)
    g(0, "BLOCK_RECORD"); g(5, "1B"); g(330, "1"); g(100, "AcDbSymbolTableRecord")
    g(100, "AcDbBlockTableRecord"); g(2, "*Paper_Space")
    if v2013:
        g(340, "1A"); g(70, 0); g(280, 1); g(281, 0)
    g(0, "ENDTAB")
    g(0, "ENDSEC")

    g(0, "SECTION"); g(2, "BLOCKS")
    for name, rec, b, e in [("*Model_Space", "1F", "20", "21"), ("*Paper_Space", "1B", "1C", "1D")]:
        g(0, "BLOCK"); g(5, b); g(330, rec); g(100, "AcDbEntity"); g(8, "0")
        if name == "*Paper_Space":
            g(67, 1)
        g(100, "AcDbBlockBegin"); g(2, name); g(70, 0)
        g(10, "0.0"); g(20, "0.0"); g(30, "0.0"); g(3, name); g(1, "")
        g(0, "ENDBLK"); g(5, e); g(330, rec); g(100, "AcDbEntity"); g(8, "0")
        if name == "*Paper_Space":
            g(67, 1)
        g(100, "AcDbBlockEnd")
    g(0, "ENDSEC")
    g(0, "SECTION"); g(2, "ENTITIES")
    d.lines.append("  0")
    d.lines.append("##F")
    return d.lines


def footer(v2013):
    d = Dxf()
    g = d.g
    d.lines.append("ENDSEC")
    g(0, "SECTION"); g(2, "OBJECTS")
    # Root dictionary with the groups and, from 2000 on, the layouts.
    g(0, "DICTIONARY"); g(5, "C"); g(330, "0"); g(100, "AcDbDictionary"); g(281, 1)
    g(3, "ACAD_GROUP"); g(350, "D")
    if v2013:
        g(3, "ACAD_LAYOUT"); g(350, "E")
    g(0, "DICTIONARY"); g(5, "D"); g(330, "C"); g(100, "AcDbDictionary"); g(281, 1)
    if v2013:
        g(0, "DICTIONARY"); g(5, "E"); g(330, "C"); g(100, "AcDbDictionary"); g(281, 1)
        g(3, "Model"); g(350, "1E"); g(3, "Layout1"); g(350, "1A")
        for handle, name, rec, order in [("1E", "Model", "1F", 0), ("1A", "Layout1", "1B", 1)]:
            g(0, "LAYOUT"); g(5, handle); g(330, "E")
            g(100, "AcDbPlotSettings"); g(1, ""); g(2, "none_device"); g(4, ""); g(6, "")
            for c in (40, 41, 42, 43, 44, 45, 46, 47, 48, 49):
                g(c, "0.0")
            g(140, "0.0"); g(141, "0.0"); g(142, "1.0"); g(143, "1.0")
            g(70, 1024 if name == "Model" else 0); g(72, 1); g(73, 0); g(74, 5); g(7, ""); g(75, 16)
            g(147, "1.0"); g(148, "0.0"); g(149, "0.0")
            g(100, "AcDbLayout"); g(1, name); g(70, 1); g(71, order)
            g(10, "0.0"); g(20, "0.0"); g(11, "420.0"); g(21, "297.0")
            g(12, "0.0"); g(22, "0.0"); g(32, "0.0")
            g(14, "0.0"); g(24, "0.0"); g(34, "0.0"); g(15, "1000.0"); g(25, "1000.0"); g(35, "0.0")
            g(146, "0.0"); g(13, "0.0"); g(23, "0.0"); g(33, "0.0")
            g(16, "1.0"); g(26, "0.0"); g(36, "0.0"); g(17, "0.0"); g(27, "1.0"); g(37, "0.0")
            g(76, 0); g(330, rec)
    g(0, "ENDSEC")
    g(0, "EOF")
    return d.lines[:-2] + ["  0", "EOF"]


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "sample/tabelas")
    for v2013, suf in [(False, "R14"), (True, "2013")]:
        (out / ("initdxf%s.par" % suf)).write_bytes(("\r\n".join(header(v2013)) + "\r\n").encode("cp1252"))
        (out / ("fimdxf%s.par" % suf)).write_bytes(("\r\n".join(footer(v2013)) + "\r\n").encode("cp1252"))


if __name__ == "__main__":
    main()
