#!/usr/bin/python3
"""Reads an address file back with a real parser of its format and prints what it found as JSON."""
import configparser
import csv
import io
import json
import sys


def rows(text, delimiter):
    return [row for row in csv.reader(io.StringIO(text, newline=''), delimiter=delimiter)]


def cards(text):
    import vobject
    out = []
    for card in vobject.readComponents(text):
        entry = {}
        for child in card.getChildren():
            name = child.name.lower()
            value = child.value
            if name == 'n':
                value = [value.family, value.given]
            elif name == 'adr':
                value = [value.box, value.extended, value.street, value.city, value.region, value.code,
                         value.country]
            elif name == 'org':
                units = value if isinstance(value, list) else [value]
                value = [','.join(u) if isinstance(u, list) else u for u in units]
            params = sorted(p.upper() for p in child.singletonparams) + sorted(
                v.upper() for vs in child.params.get('TYPE', []) for v in [vs])
            entry.setdefault(name, []).append({'value': value, 'types': params})
        out.append(entry)
    return out


def ldif_records(data):
    import ldif
    parser = ldif.LDIFRecordList(io.BytesIO(data))
    parser.parse()
    return [[dn, {k: [v.decode('utf-8') for v in vs] for k, vs in entry.items()}]
            for dn, entry in parser.all_records]


def ini(text):
    parser = configparser.RawConfigParser(strict=False, interpolation=None)
    parser.optionxform = str
    parser.read_string(text)
    return {s: dict(parser.items(s)) for s in parser.sections()}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    data = open(path, 'rb').read()
    if kind == 'outlook':
        result = rows(data.decode('cp1252'), ';')
    elif kind == 'csvtext':
        assert data.startswith(b'\xef\xbb\xbf')
        result = rows(data.decode('utf-8-sig'), ';')
    elif kind == 'lotus':
        result = rows(data.decode('cp1252'), ',')
    elif kind == 'tsv':
        assert data.startswith(b'\xef\xbb\xbf')
        result = list(csv.reader(io.StringIO(data.decode('utf-8-sig'), newline=''), delimiter='\t',
                                 quoting=csv.QUOTE_NONE))
    elif kind == 'fax2send':
        result = rows(data.decode('cp1252'), ';')
    elif kind == 'faxworks':
        result = [r for r in rows(data.decode('cp865'), ',') if r]
    elif kind == 'vcard' or kind == 'gnomecard':
        result = cards(data.decode('utf-8'))
    elif kind == 'ldif':
        result = ldif_records(data)
    elif kind == 'squirrelmail':
        result = [line.split('|') for line in data.decode('utf-8').splitlines()]
    elif kind == 'ini':
        result = ini(data.decode('cp1252'))
    else:
        raise SystemExit('unknown kind ' + kind)
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == '__main__':
    main()
