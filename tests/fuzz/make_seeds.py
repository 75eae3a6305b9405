#!/usr/bin/env python3
"""Seeds for the fuzz targets.

    make_seeds.py                  writes the committed seeds of the scene target into
                                   tests/fuzz/corpus/scene/
    make_seeds.py --large T DIR    writes large seeds of target T (scene, settings, script, replay)
                                   into DIR: they are made for a run (tests/fuzz/run.sh), never
                                   committed, so that libFuzzer starts with inputs of nearly its
                                   longest length instead of growing towards it from small seeds

Each committed scene seed sits at one of the loader's limits or just past it (nesting of objects
and values, the nesting of the text itself, names), or is an include graph in the fuzzer's
several-files form: the scene, then "--- NAME" lines each starting a file beside it. The hostile
inputs in full size (20 000 levels, a million levels, 100 MB) are made by the app test at run
time; the large seeds are those that fit the fuzzer's longest input.
"""
import glob
import json
import os
import sys

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
HERE = os.path.join(CORPUS, "scene")


def chain(depth, leaf=None):
    obj = {"name": "a"}
    if leaf:
        obj.update(leaf)
    for _ in range(depth - 1):
        obj = {"name": "a", "children": [obj]}
    return {"objects": [obj]}


def nested(depth, inner="1"):
    return "[" * depth + inner + "]" * depth


def files(scene, **parts):
    text = scene
    for name, body in parts.items():
        text += "\n--- " + name.replace("__", "/").replace("_json", ".json") + "\n" + body
    return text


def text_field(value):
    return '{"objects": [{"name": "A", "components": [{"component": "Text", "text": %s}]}]}' % value


seeds = {
    "limit_children_256.json": json.dumps(chain(256)),
    "limit_children_257.json": json.dumps(chain(257)),
    "limit_value_64.json": text_field(nested(64)),
    "limit_value_65.json": text_field(nested(65)),
    "limit_records_65.json": text_field('{"k": ' * 65 + "1" + "}" * 65),
    "limit_nesting_600.json": text_field(nested(600)),
    "limit_unclosed.json": "[" * 700,
    "limit_name_257.json": json.dumps({"objects": [{"name": "n" * 257}]}),
    "limit_problems_150.json": json.dumps({"objects": [{"name": "o", "colour": 1}] * 150}),
    "layer_beyond_int.json": '{"objects": [{"name": "A", "layer": 4294967336, "tag": 18446744073709551616}]}',
    "asset_names_escape.json": json.dumps({"objects": [{"name": "A", "components": [
        {"component": "MeshRenderer", "materials": ["../../data/settings", "/etc/passwd", "ok/../../x"]},
        {"component": "Text", "font": "../fonts/x.ttf"}]}]}),
    "include_bomb.json": files(
        '{"include": ["b1.json", "b1.json"], "objects": [{"name": "o0"}]}',
        **{"b%d_json" % i: ('{"include": ["b%d.json", "b%d.json"], "objects": [{"name": "o%d"}]}' % (i + 1, i + 1, i)
                            if i < 24 else '{"objects": [{"name": "leaf"}]}') for i in range(1, 25)}),
    "include_diamond.json": files(
        '{"include": ["parts/shop.json", "parts/desk.json"], "objects": [{"name": "Game", '
        '"components": [{"component": "Text", "text": "x"}]}]}',
        parts__shop_json='{"include": ["common.json"], "objects": [{"name": "Shop"}]}',
        parts__desk_json='{"include": ["./common.json", "../parts/common.json"], "objects": [{"name": "Desk"}]}',
        parts__common_json='{"templates": [{"name": "Coin", "children": [{"name": "Shine"}]}]}'),
    "include_cycle.json": files(
        '{"include": ["a.json"]}',
        a_json='{"include": ["b.json"], "objects": [{"name": "A"}]}',
        b_json='{"include": ["a.json", "../fuzz/scene.json"], "objects": [{"name": "B"}]}'),
    "include_escape.json": files(
        '{"include": ["/dev/zero", "../../../../dev/zero", "sub/../../x.json", "sub/../in.json", 7, "sub"]}',
        in_json='{"objects": [{"name": "In"}]}',
        sub__x_json='{}'),
    "include_not_a_scene.json": files(
        '{"include": ["list.json", "broken.json", "deep.json"], "objects": []}',
        list_json='[1, 2, 3]',
        broken_json='{"objects": [',
        deep_json=nested(700)),
}



def repeated_lines(seed_glob, size, keep_first=0):
    """Each seed of a line-based target with its lines after the first `keep_first` repeated up
    to about `size` bytes."""
    out = {}
    for path in sorted(glob.glob(seed_glob)):
        lines = open(path, encoding="utf-8", errors="replace").read().splitlines(True)
        head, body = lines[:keep_first], lines[keep_first:] or ["\n"]
        text = "".join(head)
        while len(text) < size:
            text += "".join(body)
        out["large_" + os.path.basename(path)] = text[:size]
    return out


def large(target):
    if target == "scene":
        wide = {"objects": [{"name": "o%d" % i, "layer": i % 32} for i in range(30000)]}
        deep = '{"objects": [' + '{"name": "a", "children": [' * 20000 + "]}" * 20000 + "]}"
        return {
            "large_children_20000.json": deep,
            "large_value_400000.json": text_field(nested(400000)),
            "large_wide_30000.json": json.dumps(wide),
            "large_include_bomb.json": files(
                '{"include": ["b1.json", "b1.json"], "objects": [{"name": "o0"}]}',
                **{"b%d_json" % i: json.dumps({"include": ["b%d.json" % (i + 1)] * 2,
                                               "objects": [{"name": "o%d_%d" % (i, k)} for k in range(1500)]})
                   for i in range(1, 25)}),
        }
    if target == "settings":
        many = {"k%06d" % i: "v" * 8 for i in range(45000)}
        return {"large_keys.json": json.dumps(many),
                "large_past_limit.json": '{"ad_sdk_key": "' + "x" * (1 << 20) + '"}'}
    if target == "script":
        return repeated_lines(os.path.join(CORPUS, "script", "*"), 900000)
    if target == "replay":
        return repeated_lines(os.path.join(CORPUS, "replay", "*.replay"), 900000, keep_first=1)
    sys.exit("unknown target '%s'" % target)


if len(sys.argv) == 4 and sys.argv[1] == "--large":
    HERE = sys.argv[3]
    os.makedirs(HERE, exist_ok=True)
    seeds = large(sys.argv[2])
for name, text in seeds.items():
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)
print("wrote %d seeds to %s" % (len(seeds), HERE))
