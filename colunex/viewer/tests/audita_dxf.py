#!/usr/bin/python3
"""Checks DXF files with an independent reader (ezdxf, from Debian's
python3-ezdxf): each must load, declare the version expected, pass the audit
without errors or repairs and hold the entities expected.
Usage: audita_dxf.py VERSION ENTITIES FILE [VERSION ENTITIES FILE ...]
(ENTITIES -1: any count)."""
import sys

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf não está instalado (scripts/deps.sh o instala)")
    sys.exit(2)

ok = True
args = sys.argv[1:]
for i in range(0, len(args), 3):
    versao, esperadas, nome = args[i], int(args[i + 1]), args[i + 2]
    try:
        doc = ezdxf.readfile(nome)
    except Exception as e:  # noqa: BLE001
        print("%s: não foi lido: %s" % (nome, e))
        ok = False
        continue
    if doc.dxfversion != versao and not (versao == "AC1014" and doc.dxfversion == "AC1015"):
        print("%s: versão %s, esperada %s" % (nome, doc.dxfversion, versao))
        ok = False
    auditor = doc.audit()
    # Whatever the audit had to repair counts as a fault of the file.
    for err in auditor.errors + auditor.fixes:
        print("%s: erro %s: %s" % (nome, err.code, err.message))
        ok = False
    n = len(doc.modelspace())
    if esperadas >= 0 and n != esperadas:
        print("%s: %d entidades, esperadas %d" % (nome, n, esperadas))
        ok = False
sys.exit(0 if ok else 1)
