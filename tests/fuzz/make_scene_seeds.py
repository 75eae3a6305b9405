#!/usr/bin/env python3
"""Writes the structure-aware seeds of the scene fuzzer into tests/fuzz/corpus/scene/.

Each seed sits at one of the loader's limits or just past it (nesting of objects and values, the
nesting of the text itself, names), or is an include graph in the fuzzer's several-files form:
the scene, then "--- NAME" lines each starting a file beside it. The hostile inputs in full size
(20 000 levels, a million levels, 100 MB) are made by the app test at run time; these are their
small forms, which reach the same refusals.
"""
import json
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "scene")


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

for name, text in seeds.items():
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)
print("wrote %d seeds to %s" % (len(seeds), HERE))
