#!/usr/bin/env python3
"""Layout-class generator: turns layout descriptors (JSON, one per layout root)
into C++ layout classes, a manifest of every class for tests and tools, and the
sample layout XML files of the bundle. The descriptor format is in README.md
beside this file."""

import argparse
import ast
import json
import json.decoder
import json.scanner
import math
import os
import re
import sys

KINDS = {
    # kind: (widget class, builder call, XML element, usual sample size)
    "image": ("zuz1000::INS_Image", "createImage", "Image", (96, 96)),
    "colorimage": ("zuz1000::INS_ColorImage", "createColorImage", "ColorImage", (96, 48)),
    "label": ("zuz1000::INS_Label", "createUILabel", "Label", (200, 32)),
    "imagelabel": ("zuz1000::INS_ImageLabel", "createImageLabel", "ImageLabel", (160, 24)),
    "textinput": ("zuz1000::INS_TextInput", "createUITextInput", "TextInput", (240, 40)),
    "button": ("zuz1000::INS_Button", "createButton", "Button", (150, 56)),
    "controlbutton": ("zuz1000::INS_ControlButton", "createControlButton", "ControlButton", (200, 120)),
    "loader": ("zuz1000::INS_UILoader", "createUILoader", "Loader", (80, 80)),
    "container": (None, None, "Container", None),
    "common": ("zuz1000::INS_UIObject", None, "Container", None),
}
# Order of the kinds in the runtime's enum (Classes/uiCodes/support/UILayoutTable.h).
KIND_ENUM = ["image", "colorimage", "label", "imagelabel", "textinput", "button", "controlbutton", "loader",
             "container", "common"]

ELEMENT_FIELDS = {"kind", "name", "get", "key", "class", "suffix", "elements", "use", "piece", "for", "var",
                  "base", "x", "y", "w", "h", "frame", "text", "font", "fontSize", "color", "align", "scale",
                  "alpha", "up", "down", "disabled", "selected", "charGap", "comment", "y1136", "h1136",
                  "scale1136", "alternate"}
ROOT_FIELDS = {"class", "files", "dispose", "create", "library", "size", "shapes", "elements", "comment",
               "frames", "background", "dense", "fit"}
# Fields of a shape that its uses take as sample hints unless they give their own.
HINT_FIELDS = {"x", "y", "y1136", "w", "h", "h1136", "scale", "scale1136", "alpha"}


class GenError(Exception):
    """An error in a descriptor, reported as file:line: message."""

    def __init__(self, where, message):
        super().__init__("%s: %s" % (where, message))
        self.where = where


# ---------------------------------------------------------------- reading

class Obj(dict):
    """A JSON object that remembers the file and line it starts on."""
    where = "?"


def load_json(path):
    """Parses a descriptor with the standard library's JSON reader, keeping the
    line of every object for error reports."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    decoder = json.JSONDecoder()
    plain_parse_object = json.decoder.JSONObject

    def parse_object(s_and_end, strict, scan_once, object_hook, object_pairs_hook, memo=None):
        s, end = s_and_end
        line = s.count("\n", 0, end) + 1
        pairs, end = plain_parse_object(s_and_end, strict, scan_once, None, lambda p: p, memo)
        obj = Obj()
        for k, v in pairs:
            if k in obj:
                raise GenError("%s:%d" % (path, line), "field %r given twice" % k)
            obj[k] = v
        obj.where = "%s:%d" % (path, line)
        return obj, end

    decoder.parse_object = parse_object
    decoder.scan_once = json.scanner.py_make_scanner(decoder)
    try:
        value = decoder.decode(text)
    except json.JSONDecodeError as e:
        raise GenError("%s:%d" % (path, e.lineno), "not valid JSON: %s" % e.msg)
    if not isinstance(value, Obj):
        raise GenError("%s:1" % path, "a descriptor is one JSON object")
    return value


# ---------------------------------------------------------------- formulas

def evaluate(expr, env, where):
    """Integer arithmetic over the family variables: + - * // % and parentheses."""
    if isinstance(expr, bool):
        raise GenError(where, "a number or formula is expected, not %r" % expr)
    if isinstance(expr, int):
        return expr
    if not isinstance(expr, str):
        raise GenError(where, "a number or formula is expected, not %r" % (expr,))
    try:
        tree = ast.parse(expr.strip(), mode="eval")
    except SyntaxError:
        raise GenError(where, "formula %r does not parse" % expr)

    def ev(node):
        if isinstance(node, ast.Expression):
            return ev(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, int) and not isinstance(node.value, bool):
            return node.value
        if isinstance(node, ast.Name):
            if node.id not in env:
                raise GenError(where, "formula %r names %r, which no family defines here" % (expr, node.id))
            v = env[node.id]
            if not isinstance(v, int):
                raise GenError(where, "formula %r uses %r, which is not a number (%r)" % (expr, node.id, v))
            return v
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd)):
            v = ev(node.operand)
            return -v if isinstance(node.op, ast.USub) else v
        if isinstance(node, ast.BinOp):
            a, b = ev(node.left), ev(node.right)
            if isinstance(node.op, ast.Add):
                return a + b
            if isinstance(node.op, ast.Sub):
                return a - b
            if isinstance(node.op, ast.Mult):
                return a * b
            if isinstance(node.op, (ast.FloorDiv, ast.Mod)):
                if b == 0:
                    raise GenError(where, "formula %r divides by 0" % expr)
                return a // b if isinstance(node.op, ast.FloorDiv) else a % b
        raise GenError(where, "formula %r: only numbers, family variables, + - * // %% and () are allowed" % expr)

    return ev(tree)


FIELD_RE = re.compile(r"\{([^{}]*)\}")


def expand_text(text, env, where):
    """Replaces {formula} by its value (a text variable stands for itself)."""
    if not isinstance(text, str):
        raise GenError(where, "a text is expected, not %r" % (text,))

    def sub(m):
        inner = m.group(1).strip()
        if inner in env and not isinstance(env[inner], int):
            return env[inner]
        return str(evaluate(inner, env, where))

    return FIELD_RE.sub(sub, text)


def parse_values(spec, where):
    """A family's member values: a list of numbers, "a-b" ranges (inclusive, either
    direction) and texts of space-separated fields; or one such text range."""
    if isinstance(spec, (str, int)):
        spec = [spec]
    if not isinstance(spec, list) or not spec:
        raise GenError(where, "\"for\" needs a non-empty list of values")
    out = []
    for item in spec:
        if isinstance(item, bool):
            raise GenError(where, "bad family value %r" % item)
        if isinstance(item, int):
            out.append((item,))
            continue
        if not isinstance(item, str):
            raise GenError(where, "bad family value %r" % (item,))
        m = re.fullmatch(r"\s*(-?\d+)\s*-\s*(-?\d+)\s*", item)
        if m:
            a, b = int(m.group(1)), int(m.group(2))
            step = 1 if b >= a else -1
            out.extend((v,) for v in range(a, b + step, step))
            continue
        fields = tuple(int(f) if re.fullmatch(r"-?\d+", f) else f for f in item.split())
        if not fields:
            raise GenError(where, "empty family value")
        out.append(fields)
    return out


# ---------------------------------------------------------------- model

class Instance:
    """One element of a built layout, with its key and names."""

    def __init__(self, template, kind, where):
        self.template = template  # the descriptor object it comes from (shared by family members)
        self.kind = kind
        self.where = where
        self.name = None
        self.key = None
        self.base = None          # first key of its run (containers)
        self.children = []
        self.parent = None
        self.class_name = None    # containers: the name this instance's class goes by
        self.shape = None         # containers: the Shape (one C++ class) it is an instance of
        self.getter = None        # the read operation on its parent's class, or None
        self.piece = None
        self.family = None        # (template, value description) when made by a family
        self.hints = template
        self.explicit_class = None
        self.suffix_rule = None
        self.env = {}


class Shape:
    """One C++ class: a container template and every instance built from it."""

    def __init__(self, template, where):
        self.template = template
        self.where = where
        self.instances = []
        self.name = None
        self.aliases = []


class Layout:
    def __init__(self, path, desc):
        self.path = path
        self.desc = desc
        self.where = desc.where
        self.cls = None
        self.files = None
        self.dispose = False
        self.dense = False
        self.fit = False
        self.create = True
        self.library = None
        self.shapes_src = {}
        self.root = None
        self.shapes = []
        self.keys = {}
        self.class_names = {}
        self.size = (640, 960)


def check_fields(obj, allowed, what):
    for k in obj:
        if k not in allowed:
            raise GenError(obj.where, "unknown field %r in %s" % (k, what))


def build_layout(path, desc, pieces):
    """Expands a descriptor into its instance tree, numbers the keys, names the
    classes and checks everything the C++ and the XML rely on."""
    L = Layout(path, desc)
    check_fields(desc, ROOT_FIELDS, "a layout root")
    cls = desc.get("class")
    if not isinstance(cls, str) or not re.fullmatch(r"UI_\w+", cls):
        raise GenError(desc.where, "\"class\" must name the root class, \"UI_\" and a word")
    L.cls = cls
    L.files = desc.get("files", "single")
    if L.files not in ("single", "pair"):
        raise GenError(desc.where, "\"files\" is \"single\" or \"pair\"")
    L.dispose = bool(desc.get("dispose", False))
    L.dense = desc.get("dense", False)
    if not isinstance(L.dense, bool):
        raise GenError(desc.where, "\"dense\" is true or false")
    L.create = bool(desc.get("create", True))
    L.fit = desc.get("fit", False)
    if not isinstance(L.fit, bool):
        raise GenError(desc.where, "\"fit\" is true or false")
    L.library = desc.get("library")
    size = desc.get("size", [640, 960])
    if not (isinstance(size, list) and len(size) == 2 and all(isinstance(v, int) and v > 0 for v in size)):
        raise GenError(desc.where, "\"size\" is [width, height]")
    L.size = tuple(size)
    shapes = desc.get("shapes", {})
    if not isinstance(shapes, dict):
        raise GenError(desc.where, "\"shapes\" maps names to container definitions")
    for name, tpl in shapes.items():
        if not isinstance(tpl, Obj):
            raise GenError(desc.where, "shape %r must be an object" % name)
        L.shapes_src[name] = tpl
    elements = desc.get("elements")
    if not isinstance(elements, list):
        raise GenError(desc.where, "\"elements\" lists the root's elements")

    root = Instance(desc, "root", desc.where)
    root.name = cls
    root.class_name = cls
    root.base = 0
    root.key = 0
    L.root = root
    shape_of = {}  # id(template) -> Shape
    counter = [1]
    using = []     # the shapes being expanded, for cycle reports

    def expand_list(items, parent, sbase, env, parent_name, depth):
        if not isinstance(items, list):
            raise GenError(parent.where, "\"elements\" must be a list")
        index = 0
        for item in items:
            if not isinstance(item, Obj):
                raise GenError(parent.where, "an element must be an object")
            check_fields(item, ELEMENT_FIELDS, "an element")
            if "for" in item:
                values = parse_values(item["for"], item.where)
                var = item.get("var", "k")
                names = [var] if isinstance(var, str) else var
                if not isinstance(names, list) or not all(isinstance(n, str) and n.isidentifier() for n in names):
                    raise GenError(item.where, "\"var\" names the family variable(s)")
                bases = item.get("base")
                if isinstance(bases, list) and len(bases) != len(values):
                    raise GenError(item.where, "\"base\" lists %d bases for %d members" % (len(bases), len(values)))
                for i, value in enumerate(values):
                    if len(value) != len(names):
                        raise GenError(item.where, "family value %r does not give %d field(s) %s" %
                                       (" ".join(map(str, value)), len(names), names))
                    member_env = dict(env)
                    member_env.update(zip(names, value))
                    member_env["i"] = i
                    member_env["n"] = i + 1
                    if bases is not None:
                        b = bases[i] if isinstance(bases, list) else bases
                        counter[0] = sbase + evaluate(b, member_env, item.where)
                    inst = expand_one(item, parent, sbase, member_env, parent_name, index, depth, member=True)
                    inst.family = (item, " ".join("%s=%s" % (n, v) for n, v in zip(names, value)))
                    index += 1
            else:
                expand_one(item, parent, sbase, env, parent_name, index, depth)
                index += 1

    def expand_one(item, parent, sbase, env, parent_name, index, depth, member=False):
        kind = item.get("kind", "container" if ("elements" in item or "use" in item) else None)
        if kind not in KINDS:
            raise GenError(item.where, "unknown kind %r (one of %s)" % (kind, ", ".join(KINDS)))
        inst = Instance(item, kind, item.where)
        inst.env = env
        inst.parent = parent
        parent.children.append(inst)
        if "name" in item:
            inst.name = expand_text(item["name"], env, item.where)
            if not re.fullmatch(r"\w+", inst.name):
                raise GenError(item.where, "element name %r is not a C++ word" % inst.name)
        else:
            inst.name = "%s_defaultName_%d" % (parent_name, index)
        if "class" in item:
            if kind != "container":
                raise GenError(item.where, "only containers have a class")
            inst.explicit_class = expand_text(item["class"], env, item.where)
        if "suffix" in item:
            if kind != "container":
                raise GenError(item.where, "only containers have a class suffix")
            sfx = item["suffix"]
            if isinstance(sfx, list):
                i = env.get("i", 0)
                if i >= len(sfx) or not isinstance(sfx[i], str):
                    raise GenError(item.where, "the suffix list has no text for member %d" % (i + 1))
                inst.suffix_rule = sfx[i]
            else:
                inst.suffix_rule = expand_text(sfx, env, item.where)
        if kind == "common":
            piece = item.get("piece")
            if not isinstance(piece, str):
                raise GenError(item.where, "a common element names its \"piece\" (e.g. \"mc_img_title8\")")
            piece = piece[len("create"):] if piece.startswith("create") else piece
            if pieces is not None and piece not in pieces:
                raise GenError(item.where, "unknown common piece %r" % piece)
            inst.piece = piece
            if "name" not in item:
                inst.name = piece
        # After the name: a decoration without one is named after its piece.
        get = item.get("get", False)
        if get is True:
            inst.getter = "get" + inst.name[:1].upper() + inst.name[1:]
        elif isinstance(get, str):
            inst.getter = expand_text(get, env, item.where)
        elif get is not False:
            raise GenError(item.where, "\"get\" is true, false or the read operation's name")
        if kind == "container":
            template = item
            if "use" in item:
                if "elements" in item:
                    raise GenError(item.where, "a container either \"use\"s a shape or lists \"elements\"")
                shape_name = expand_text(item["use"], env, item.where)
                template = L.shapes_src.get(shape_name)
                if template is None:
                    raise GenError(item.where, "no shape named %r" % shape_name)
                if shape_name in using:
                    chain = " -> ".join(using[using.index(shape_name):] + [shape_name])
                    raise GenError(item.where, "cycle of nested classes: %s" % chain)
                check_fields(template, ELEMENT_FIELDS, "a shape")
                using.append(shape_name)
                inst.hints = {k: v for k, v in template.items() if k in HINT_FIELDS}
                inst.hints.update(item)
            elif depth > 64:
                raise GenError(item.where, "nesting deeper than 64 levels")
            shape = shape_of.get(id(template))
            if shape is None:
                shape = Shape(template, template.where)
                shape_of[id(template)] = shape
                L.shapes.append(shape)
            shape.instances.append(inst)
            inst.shape = shape
            inst.base = counter[0]
            # Explicit keys count from the start of a family member's or a shape's
            # run; inside other containers they stay those of the enclosing run.
            child_sbase = inst.base if (member or "use" in item) else sbase
            expand_list(template.get("elements", []), inst, child_sbase, env, inst.name, depth + 1)
            if "use" in item:
                using.pop()
        key = item.get("key")
        if key is not None:
            if not isinstance(key, int) or isinstance(key, bool) or sbase + key < 1:
                raise GenError(item.where, "\"key\" is a number (from the shape's base inside shapes)")
            inst.key = sbase + key
            counter[0] = max(counter[0], inst.key + 1) if inst.key >= counter[0] else counter[0]
        else:
            inst.key = counter[0]
            counter[0] += 1
        if inst.base is None:
            inst.base = inst.key
        return inst

    expand_list(elements, root, 0, {}, cls.lower(), 0)

    # Keys: each used once; a family running into another element's keys says so.
    def walk(inst):
        for c in inst.children:
            yield c
            yield from walk(c)

    def owner(inst):
        p = inst
        while p is not None:
            if p.family:
                return p
            p = p.parent
        return None

    for inst in walk(root):
        other = L.keys.get(inst.key)
        if other is not None:
            fam_a, fam_b = owner(inst), owner(other)
            if fam_a is not None and fam_a is not fam_b:
                raise GenError(fam_a.family[0].where, "family member %s runs into the keys of %s (%s): key %d "
                               "used twice" % (fam_a.family[1], other.name, other.where, inst.key))
            if fam_b is not None and fam_b is not fam_a:
                raise GenError(fam_b.family[0].where, "family member %s runs into the keys of %s (%s): key %d "
                               "used twice" % (fam_b.family[1], inst.name, inst.where, inst.key))
            raise GenError(inst.where, "key uiConfig_%d used twice (also by %s at %s)" %
                           (inst.key, other.name, other.where))
        L.keys[inst.key] = inst

    # A dense layout uses every key from 1 to its highest, as the layout tool numbers them.
    if L.dense and L.keys:
        missing = [k for k in range(1, max(L.keys) + 1) if k not in L.keys]
        if missing:
            shown = ", ".join(map(str, missing[:8])) + (" ..." if len(missing) > 8 else "")
            raise GenError(desc.where, "keys run to %d but %d of them are unused: %s" %
                           (max(L.keys), len(missing), shown))

    # Class names: the layout tool's rule (a name's first container takes the plain
    # class name, later ones "_2", "_3", ... in creation order) unless the
    # descriptor gives a class or a suffix.
    seen = {}
    for inst in walk(root):
        if inst.kind != "container":
            continue
        count = seen.get(inst.name, 0) + 1
        seen[inst.name] = count
        if inst.explicit_class:
            name = inst.explicit_class
        elif inst.suffix_rule is not None:
            name = "%s_%s%s" % (cls, inst.name, inst.suffix_rule)
        else:
            name = "%s_%s%s" % (cls, inst.name, "" if count == 1 else "_%d" % count)
        if not re.fullmatch(r"[A-Za-z_]\w*", name):
            raise GenError(inst.where, "class name %r is not a C++ name" % name)
        if name in L.class_names and L.class_names[name].shape is not inst.shape:
            raise GenError(inst.where, "class %s is also the class of %s (%s)" %
                           (name, L.class_names[name].name, L.class_names[name].where))
        if name == cls:
            raise GenError(inst.where, "class %s is the root's name" % name)
        L.class_names.setdefault(name, inst)
        inst.class_name = name

    for shape in L.shapes:
        first = shape.instances[0]
        shape.name = first.class_name
        seen_alias = {shape.name}
        for inst in shape.instances[1:]:
            if inst.class_name not in seen_alias:
                seen_alias.add(inst.class_name)
                shape.aliases.append(inst.class_name)
        # Every instance of one class must lay its keys out alike.
        layout = relative_layout(first)
        for inst in shape.instances[1:]:
            if relative_layout(inst) != layout:
                raise GenError(inst.where, "%s and %s share class %s but their keys are laid out differently" %
                               (first.name, inst.name, shape.name))
        getters = {}
        for c in first.children:
            if c.getter:
                if c.getter in getters:
                    raise GenError(c.where, "read operation %s twice in class %s" % (c.getter, shape.name))
                getters[c.getter] = c
    getters = {}
    for c in root.children:
        if c.getter:
            if c.getter in getters:
                raise GenError(c.where, "read operation %s twice in class %s" % (c.getter, cls))
            getters[c.getter] = c
    if L.library is not None:
        check_library(L)
    return L


def relative_layout(inst):
    return tuple((c.kind, c.key - inst.base, (c.base - inst.base) if c.kind == "container" else 0,
                  id(c.shape) if c.shape else c.piece) for c in inst.children)


def check_library(L):
    lib = L.library
    if not (isinstance(lib, dict) and isinstance(lib.get("variants"), dict) and lib["variants"]):
        raise GenError(L.where, "\"library\" gives \"variants\": {\"960\": class, \"1136\": class}")
    for c in L.root.children:
        if c.kind == "common":
            raise GenError(c.where, "a decoration library has no common pieces of its own")


def library_pieces(layouts):
    pieces = {}
    for L in layouts:
        if L.library is None:
            continue
        for c in L.root.children:
            if c.kind == "container" and c.template.get("piece"):
                pieces[c.name] = (L, c)
    return pieces


# ---------------------------------------------------------------- C++

def is_alternate(inst):
    """"alternate": true, or a formula over the family variables (members where it is not 0)."""
    v = inst.template.get("alternate", False)
    if isinstance(v, bool):
        return v
    return evaluate(v, inst.env, inst.where) != 0


def cpp_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def member_type(c):
    if c.kind == "container":
        return c.shape.name
    return KINDS[c.kind][0]


class CppWriter:
    def __init__(self, layouts, pieces, registry):
        self.layouts = layouts
        self.pieces = pieces
        self.registry = registry

    def piece_function(self, piece):
        return "uigen_piece_%s" % piece

    def header(self, L):
        out = []
        guard = "UIGEN_%s_H" % L.cls.upper()
        out.append("// Generated by tools/uigen from %s. Do not edit." % os.path.basename(L.path))
        out.append("#ifndef %s\n#define %s\n" % (guard, guard))
        out.append('#include "UILayoutTable.h"')
        out.append("")
        classes = self.ordered_shapes(L)
        for shape in classes:
            out.append("class %s;" % shape.name)
        roots = self.root_names(L)
        for r in roots:
            out.append("class %s;" % r)
        out.append("")
        for shape in classes:
            out.extend(self.class_decl(L, shape.name, shape.instances[0], "zuz1000::INS_UIObject", nested=True,
                                       library_root=self.library_root_of(L, shape)))
            for a in shape.aliases:
                out.append("typedef %s %s;" % (shape.name, a))
            out.append("")
        for r in roots:
            out.extend(self.root_decl(L, r))
            out.append("")
        if L.library is not None:
            for c in L.root.children:
                if c.kind == "container" and c.template.get("piece"):
                    out.append("// A new copy of the decoration from the library of the window's size.")
                    out.append("zuz1000::INS_UIObject* %s();" % self.piece_function(c.name))
            out.append("")
        out.append("const uigen::RootInfo* uigenRoot_%s();" % L.cls)
        out.append("\n#endif")
        return "\n".join(out) + "\n"

    def root_names(self, L):
        if L.library is None:
            return [L.cls]
        return [L.library["variants"][v] for v in sorted(L.library["variants"], key=int)]

    def ordered_shapes(self, L):
        # Inner classes first, so members can name complete types in getters.
        done, order = set(), []

        def visit(shape):
            if id(shape) in done:
                return
            done.add(id(shape))
            for c in shape.instances[0].children:
                if c.shape:
                    visit(c.shape)
            order.append(shape)

        for s in L.shapes:
            visit(s)
        if L.library is None:
            return order
        # A library's classes exist once per variant.
        result = []
        for v in sorted(L.library["variants"], key=int):
            for s in order:
                result.append(self.variant_shape(L, s, v))
        return result

    def variant_shape(self, L, s, v):
        cache = getattr(self, "_variants", {})
        self._variants = cache
        keyv = (id(s), v)
        if keyv in cache:
            return cache[keyv]
        vs = Shape(s.template, s.where)
        vs.instances = s.instances
        vs.name = self.variant_name(L, s.name, v)
        vs.aliases = [self.variant_name(L, a, v) for a in s.aliases]
        vs.origin = s
        cache[keyv] = vs
        return vs

    def variant_name(self, L, name, v):
        return L.library["variants"][v] + name[len(L.cls):]

    def library_root_of(self, L, shape):
        return None

    def type_of(self, L, c, variant=None):
        if c.kind == "container":
            if variant is not None:
                return self.variant_name(L, c.shape.name, variant)
            return c.shape.name
        return KINDS[c.kind][0]

    def getters(self, L, inst, variant):
        out = []
        for idx, c in enumerate(inst.children):
            if c.getter:
                t = self.type_of(L, c, variant)
                out.append("    %s* %s() const { return static_cast<%s*>(m_e[%d]); }" % (t, c.getter, t, idx))
        return out

    def class_decl(self, L, name, inst, base, nested, library_root=None):
        variant = None
        if L.library is not None:
            variant = next(v for v in L.library["variants"] if name.startswith(L.library["variants"][v] + "_"))
        n = max(1, len(inst.children))
        out = ["class %s : public %s {" % (name, base), "public:"]
        out.append("    // Builds the elements from the root's layout; base is the first key of this")
        out.append("    // element's run (its own keys lie at fixed offsets from it).")
        out.append("    void createUI(INS_UIAssets* assets, int base = %d);" % inst.base)
        out.append("    static zuz1000::INS_UIObject* make(INS_UIAssets* assets, int base);")
        out.extend(self.getters(L, inst, variant))
        out.append("    cocos2d::CCNode* uigenMember(int i) const { return i >= 0 && i < %d ? m_e[i] : nullptr; }"
                   % len(inst.children))
        out.append("protected:")
        out.append("    cocos2d::CCNode* m_e[%d] = {};" % n)
        out.append("};")
        return out

    def root_decl(self, L, name):
        variant = None
        if L.library is not None:
            variant = next(v for v in L.library["variants"] if L.library["variants"][v] == name)
        inst = L.root
        n = max(1, len(inst.children))
        out = ["class %s : public zuz1000::INS_UINode {" % name, "public:"]
        if L.library is not None:
            out.append("    // The library root, loaded on the first call and kept for the process.")
            out.append("    static %s* instence();" % name)
            for c in inst.children:
                if c.kind == "container" and c.template.get("piece"):
                    out.append("    zuz1000::INS_UIObject* create%s();" % c.name)
        else:
            if L.create:
                out.append("    static %s* create();" % name)
            out.append("    void createUI();")
            if L.dispose:
                out.append("    static void disposeUIAssets();")
            out.extend(self.getters(L, inst, None))
        out.append("    // The layout file that the window's size selects now.")
        out.append("    static const char* uiFileName();")
        out.append("    static int s_createCount;")
        out.append("    cocos2d::CCNode* uigenMember(int i) const { return i >= 0 && i < %d ? m_e[i] : nullptr; }"
                   % len(inst.children))
        out.append("protected:")
        out.append("    cocos2d::CCNode* m_e[%d] = {};" % n)
        if L.library is not None:
            out.append("    static %s* s_instance;" % name)
        out.append("};")
        return out

    def table(self, L, name, inst, variant):
        rows = []
        for c in inst.children:
            key = c.key - inst.base
            child_base = (c.base - inst.base) if c.kind == "container" else 0
            make = "&%s::make" % self.type_of(L, c, variant) if c.kind == "container" else "nullptr"
            piece = "&%s" % self.piece_function(c.piece) if c.kind == "common" else "nullptr"
            rows.append("    {uigen::k%s, %d, %d, %s, %s}," % (KIND_CXX[c.kind], key, child_base, make, piece))
        if not rows:
            rows.append("    {uigen::kImage, 0, 0, nullptr, nullptr},")
        return ["static const uigen::Element kTable_%s[] = {" % name] + rows + ["};"]

    def source(self, L):
        out = ["// Generated by tools/uigen from %s. Do not edit." % os.path.basename(L.path)]
        out.append('#include "%s.h"\n' % L.cls)
        out.append("#include <typeinfo>\n")
        includes = set()
        for inst in self.walk(L.root):
            if inst.kind == "common":
                includes.add(self.pieces[inst.piece][0].cls)
        for inc in sorted(includes):
            if inc != L.cls:
                out.append('#include "%s.h"' % inc)
        out.append("")
        variants = [None] if L.library is None else sorted(L.library["variants"], key=int)
        for shape in self.ordered_shapes(L):
            inst = shape.instances[0]
            variant = None
            if L.library is not None:
                variant = next(v for v in L.library["variants"] if shape.name.startswith(
                    L.library["variants"][v] + "_"))
            out.extend(self.table(L, shape.name, inst, variant))
            n = len(inst.children)
            out.append("void %s::createUI(INS_UIAssets* assets, int base)\n{" % shape.name)
            out.append("    init();\n    initUIAssets(assets);\n    autorelease();")
            out.append("    uigen::buildElements(this, base, kTable_%s, %d, m_e);\n}" % (shape.name, n))
            out.append("zuz1000::INS_UIObject* %s::make(INS_UIAssets* assets, int base)\n{" % shape.name)
            out.append("    %s* o = new %s();\n    o->createUI(assets, base);\n    return o;\n}\n" %
                       (shape.name, shape.name))
        for v in variants:
            out.extend(self.root_source(L, v))
        out.extend(self.manifest(L))
        return "\n".join(out) + "\n"

    def file_rule(self, L, name):
        if L.library is not None:
            return "return %s;" % cpp_string(name + ".xml")
        if L.files == "pair":
            return "return uigen::windowIs960() ? %s : %s;" % (cpp_string(name + "_640x960.xml"),
                                                               cpp_string(name + "_640x1136.xml"))
        return "return %s;" % cpp_string(name + ".xml")

    def root_source(self, L, variant):
        name = L.cls if variant is None else L.library["variants"][variant]
        inst = L.root
        out = ["int %s::s_createCount = 0;" % name]
        out.append("const char* %s::uiFileName()\n{\n    %s\n}" % (name, self.file_rule(L, name)))
        if L.library is not None:
            out.append("%s* %s::s_instance = nullptr;" % (name, name))
            out.append("%s* %s::instence()\n{\n    if (s_instance)\n        return s_instance;" % (name, name))
            out.append("    s_instance = new %s();\n    s_instance->initUI(\"uis\", uiFileName());" % name)
            out.append("    return s_instance;\n}")
            for c in inst.children:
                if c.kind == "container" and c.template.get("piece"):
                    cls = self.variant_name(L, c.shape.name, variant)
                    out.append("zuz1000::INS_UIObject* %s::create%s()\n{" % (name, c.name))
                    out.append("    zuz1000::INS_UIObject* d = %s::make(getUIAssets(), %d);" % (cls, c.base))
                    out.append("    setUIContainerAttribute(d, uigen::keyName(%d));\n    return d;\n}" % c.key)
            out.append("")
            if variant == sorted(L.library["variants"], key=int)[-1]:
                small = L.library["variants"][sorted(L.library["variants"], key=int)[0]]
                large = L.library["variants"][variant]
                for c in inst.children:
                    if c.kind == "container" and c.template.get("piece"):
                        out.append("zuz1000::INS_UIObject* %s()\n{" % self.piece_function(c.name))
                        out.append("    return uigen::windowIs960() ? %s::instence()->create%s()\n"
                                   "                                : %s::instence()->create%s();\n}" %
                                   (small, c.name, large, c.name))
                out.append("")
            return out
        out.extend(self.table(L, name, inst, None))
        if L.create:
            out.append("%s* %s::create()\n{\n    %s* o = new %s();\n    ++s_createCount;" % (name, name, name, name))
            out.append("    o->setUIName(std::string(%s) + \"_\" + std::to_string(s_createCount));" %
                       cpp_string(name))
            out.append("    o->createUI();\n    o->autorelease();\n    return o;\n}")
        out.append("void %s::createUI()\n{\n    init();\n    initUI(\"uis\", uiFileName());" % name)
        out.append("    uigen::buildElements(this, 0, kTable_%s, %d, m_e);\n}" % (name, len(inst.children)))
        if L.dispose:
            out.append("void %s::disposeUIAssets()\n{\n    INS_UIAssetsCache::sharedDirector()->removeUIAssets("
                       "uiFileName());\n}" % name)
        out.append("")
        return out

    def walk(self, inst):
        for c in inst.children:
            yield c
            yield from self.walk(c)

    def manifest(self, L):
        """Every element instance, for the structural test and the viewer."""
        out = []
        variants = [None] if L.library is None else sorted(L.library["variants"], key=int)
        roots = []
        thunks = set()
        for v in variants:
            rname = L.cls if v is None else L.library["variants"][v]
            rows = []
            getters = []

            def add(inst, parent_idx, slot, owner_type):
                idx = len(rows)
                t = self.type_of(L, inst, v) if inst.kind == "container" else None
                alias = None
                if inst.kind == "container":
                    alias = inst.class_name if v is None else self.variant_name(L, inst.class_name, v)
                if t and t not in thunks:
                    thunks.add(t)
                    out.append("static cocos2d::CCNode* member_%s(cocos2d::CCNode* o, int i)\n{\n    return "
                               "static_cast<%s*>(o)->uigenMember(i);\n}" % (t, t))
                getter = "nullptr"
                # A shared class has the read operations of its first instance.
                gname_cpp = inst.getter
                if inst.parent is not None and inst.parent.shape is not None:
                    gname_cpp = inst.parent.shape.instances[0].children[slot].getter
                if gname_cpp:
                    gname = "get_%s_%d" % (rname, idx)
                    getters.append("static cocos2d::CCNode* %s(cocos2d::CCNode* o)\n{\n    return static_cast<"
                                   "%s*>(o)->%s();\n}" % (gname, owner_type, gname_cpp))
                    getter = "&" + gname
                rows.append("    {%d, %d, %s, uigen::k%s, %d, %s, %s, %s, %s, %s, %s}," % (
                    parent_idx, slot, cpp_string(inst.name), KIND_CXX[inst.kind], inst.key,
                    cpp_string(alias or ""), "&typeid(%s)" % alias if alias else "nullptr", getter,
                    cpp_string(gname_cpp or ""), "&member_%s" % t if t else "nullptr",
                    "true" if is_alternate(inst) else "false"))
                for s_, c in enumerate(inst.children):
                    add(c, idx, s_, t)

            if L.library is None:
                for s_, c in enumerate(L.root.children):
                    add(c, -1, s_, rname)
            out.extend(getters)
            if rows:
                out.append("static const uigen::InstanceInfo kInstances_%s[] = {" % rname)
                out.extend(rows)
                out.append("};")
            instances = "kInstances_%s" % rname if rows else "nullptr"
            make = "nullptr"
            if L.library is None:
                out.append("static cocos2d::CCNode* make_%s()\n{" % rname)
                if L.create:
                    out.append("    return %s::create();\n}" % rname)
                else:
                    out.append("    %s* o = new %s();\n    o->createUI();\n    o->autorelease();\n    return o;\n}"
                               % (rname, rname))
                make = "&make_%s" % rname
            pieces = "nullptr"
            npieces = 0
            if L.library is not None:
                plist = [c for c in L.root.children if c.kind == "container" and c.template.get("piece")]
                for c in plist:
                    out.append("static zuz1000::INS_UIObject* piece_%s_%s()\n{\n    return %s::instence()->create%s();"
                               "\n}" % (rname, c.name, rname, c.name))
                out.append("static const uigen::PieceInfo kPieces_%s[] = {" % rname)
                out.extend("    {%s, &piece_%s_%s}," % (cpp_string(c.name), rname, c.name) for c in plist)
                out.append("};")
                pieces, npieces = "kPieces_%s" % rname, len(plist)
            dispose = "&%s::disposeUIAssets" % rname if (L.library is None and L.dispose) else "nullptr"
            out.append("static cocos2d::CCNode* member_%s(cocos2d::CCNode* o, int i)\n{\n    return static_cast<"
                       "%s*>(o)->uigenMember(i);\n}" % (rname, rname))
            roots.append("    {%s, %s, %s, %s, %s, &%s::uiFileName, %s, %d, &member_%s, %s, %s, %d}," % (
                cpp_string(rname), "true" if L.files == "pair" else "false", "true" if L.create else "false",
                make, dispose, rname, instances, len(rows), rname, "true" if L.library is not None else "false",
                pieces, npieces))
        out.append("static const uigen::RootInfo kRoots_%s[] = {" % L.cls)
        out.extend(roots)
        out.append("};")
        out.append("const uigen::RootInfo* uigenRoot_%s()\n{\n    return kRoots_%s;\n}" % (L.cls, L.cls))
        return out

    def registry_source(self, name):
        out = ["// Generated by tools/uigen. Do not edit.", '#include "UILayoutTable.h"', ""]
        for L in self.layouts:
            out.append('#include "%s.h"' % L.cls)
        out.append("\nstd::vector<const uigen::RootInfo*> %s()\n{" % name)
        out.append("    std::vector<const uigen::RootInfo*> roots;")
        for L in self.layouts:
            n = 1 if L.library is None else len(L.library["variants"])
            for i in range(n):
                out.append("    roots.push_back(uigenRoot_%s() + %d);" % (L.cls, i))
        out.append("    return roots;\n}")
        return "\n".join(out) + "\n"


KIND_CXX = {"image": "Image", "colorimage": "ColorImage", "label": "Label", "imagelabel": "ImageLabel",
            "textinput": "TextInput", "button": "Button", "controlbutton": "ControlButton", "loader": "Loader",
            "container": "Container", "common": "Common", "root": "Container"}


# ---------------------------------------------------------------- XML

class Frames:
    """The sample atlases: frame name -> (texture file, x, y, w, h)."""

    def __init__(self, path):
        self.frames = {}
        self.textures = []
        self.fonts = {}
        if not path:
            return
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for tex in data.get("textures", []):
            self.textures.append(tex["file"])
            for name, r in tex["frames"].items():
                self.frames[name] = (tex["file"], r[0], r[1], r[2], r[3])
        self.fonts = data.get("fonts", {})

    def has(self, name):
        return name in self.frames


def xml_attr(s):
    return (str(s).replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;").replace(">", "&gt;"))


class XmlWriter:
    """Sample layout files: every element at a readable place, frames from the
    sample atlas. Elements flow left to right, top to bottom inside their
    parent unless the descriptor gives "x" and "y" (the lower-left corner in
    the parent, y up, as the files hold it)."""

    GAP = 8

    def __init__(self, frames, pieces):
        self.frames = frames
        self.pieces = pieces
        self.tall = False

    def frame_of(self, inst):
        h = inst.hints
        if "frame" in h:
            return expand_text(h["frame"], inst.env, inst.where)
        if inst.kind == "button":
            return "btn_blue"
        if inst.kind == "image":
            return "img_icon" if inst.parent is not None and inst.parent.kind == "container" else "img_panel"
        return None

    def check_frame(self, inst, frame):
        # A frame the atlases lack would only show at run time, as "wrong ui assets.".
        if self.frames.frames and frame not in self.frames.frames:
            raise GenError(inst.where, "no frame %r in the sample atlases (tools/artgen/sample_art.json)" % frame)

    def check_glyphs(self, inst, font, text):
        # A character the bitmap font lacks would show as nothing.
        glyphs = self.frames.fonts.get(font, {}).get("glyphs")
        if glyphs is None:
            return
        missing = "".join(sorted({ch for ch in text if ch not in glyphs and ch != "\n"}))
        if missing:
            raise GenError(inst.where, "the bitmap font %s has no %r (its characters are listed in "
                           "tools/artgen/sample_art.json or collected by tools/artgen/shown_text.py)" % (font, missing))

    def num(self, inst, field, default):
        # The 1136 file of a pair (or library) takes "h1136" for "h" where an element gives one.
        if field == "h" and self.tall and "h1136" in inst.hints:
            field = "h1136"
        v = inst.hints.get(field)
        return default if v is None else evaluate(v, inst.env, inst.where)

    def measure(self, inst, L, avail):
        """Sets inst._w and inst._h, and lays out a container's children."""
        if inst.kind == "common":
            lib_layout, lib_inst = self.pieces[inst.piece]
            self.measure(lib_inst, lib_layout, avail)
            inst._w, inst._h = self.num(inst, "w", lib_inst._w), self.num(inst, "h", lib_inst._h)
            return
        if inst.kind == "container":
            # As large as the union of its children's boxes unless the descriptor gives
            # the size: the touch walk hits a container only inside its own box, so one
            # smaller than its button swallows the button's taps.
            width = self.num(inst, "w", 0) or avail
            right, bottom, placed_w, placed_h = self.flow(inst, L, width)
            inst._w = self.num(inst, "w", max(right + self.GAP if right else 0, placed_w) or self.GAP)
            inst._h = self.num(inst, "h", max(bottom + self.GAP if bottom else 0, placed_h) or self.GAP)
            self.settle(inst, inst._h)
            return
        dw, dh = KINDS[inst.kind][3]
        if inst.kind in ("image", "button"):
            frame = self.frame_of(inst)
            if inst.kind == "button":
                frame = inst.hints.get("up", frame + "_up")
            if frame in self.frames.frames:
                dw, dh = self.frames.frames[frame][3], self.frames.frames[frame][4]
        if inst.kind == "controlbutton" and inst.parent is not None and inst.parent.kind == "container":
            dw, dh = 96, 48
        inst._w, inst._h = self.num(inst, "w", dw), self.num(inst, "h", dh)

    def scale_of(self, inst):
        """(sx, sy): "scale", or "scale1136" in the 1136 file of a pair (or library)."""
        h = inst.hints
        scale = h["scale1136"] if self.tall and "scale1136" in h else h.get("scale", 1)
        return tuple(scale) if isinstance(scale, list) and len(scale) == 2 else (scale, scale)

    def scaled(self, inst):
        """The element's size in its parent (its own size times its scale)."""
        sx, sy = self.scale_of(inst)
        if inst.kind == "colorimage":
            sx = sy = 1  # colour images are never scaled
        return inst._w * sx, inst._h * sy

    def flow(self, parent, L, width):
        """Places the children; returns the right and bottom edge of the flowed ones
        (from the top left) and the right and top edge of the placed ones (y up)."""
        x = y = self.GAP
        row = 0
        right = bottom = 0
        placed_w = placed_h = 0
        for c in parent.children:
            self.measure(c, L, max(40, width - 2 * self.GAP))
            if "x" in c.hints or "y" in c.hints:
                c._x, c._y, c._top = self.num(c, "x", 0), self.num(c, "y", 0), None
                if self.tall and "y1136" in c.hints:
                    c._y = self.num(c, "y1136", c._y)
                w, h = self.scaled(c)
                if c.kind == "button":
                    # A button scales about its middle.
                    placed_w = max(placed_w, math.ceil(c._x + (c._w + w) / 2))
                    placed_h = max(placed_h, math.ceil(c._y + (c._h + h) / 2))
                else:
                    placed_w = max(placed_w, math.ceil(c._x + w))
                    placed_h = max(placed_h, math.ceil(c._y + h))
                continue
            if x + c._w > width and x > self.GAP:
                x, y, row = self.GAP, y + row + self.GAP, 0
            c._x, c._top = x, y
            x += c._w + self.GAP
            row = max(row, c._h)
            right, bottom = max(right, c._x + c._w), max(bottom, y + c._h)
        return right, bottom, placed_w, placed_h

    def settle(self, parent, height):
        for c in parent.children:
            if c._top is not None:
                c._y = height - c._top - c._h
            if self.tall and "y1136" in c.hints:
                c._y = self.num(c, "y1136", c._y)

    def write(self, L, height, name):
        root = L.root
        width = L.size[0]
        # The 1136 file of a pair (or library) takes "y1136" where an element gives one.
        self.tall = height != 960 and (L.files == "pair" or L.library is not None)
        self.flow(root, L, width)
        self.settle(root, height)
        x, y = 0, 0
        if L.fit:
            x, y, width, height = self.fit_root(root)
        used, sets = [], []
        for inst in self.walk(root):
            sets.append(self.attribute_set(inst, used))
        sets.sort(key=lambda t: t[0])
        textures = sorted({self.frames.frames[f][0] for f in used if f in self.frames.frames},
                          key=self.frames.textures.index)
        lines = ['<?xml version="1.0" encoding="utf-8"?>', "<UILayout>",
                 '  <layout name="%s" width="%d" height="%d" x="%d" y="%d">' % (name, width, height, x, y)]
        lines.extend("    " + text for _, text in sets)
        lines.append("  </layout>")
        lines.append('  <texture image="%s">' % ",".join(textures))
        for f in sorted(set(used)):
            if f not in self.frames.frames:
                continue
            tex, x, y, w, h = self.frames.frames[f]
            lines.append('    <frame textureID="%d" name="%s" x="%d" y="%d" width="%d" height="%d" offsetX="0" '
                         'offsetY="0" originalWidth="%d" originalHeight="%d" rotation="0"/>' % (
                             textures.index(tex) + 1, xml_attr(f), x, y, w, h, w, h))
        lines.append("  </texture>")
        lines.append("</UILayout>")
        return "\n".join(lines) + "\n"

    def fit_root(self, root):
        """A root drawn over other screens (a bar) is as large as its elements' boxes and lies
        where they are, its elements moved into it: the touch walk gives a screen every touch
        inside its root, so a root as large as the window would take the touches meant for the
        screens beneath. Returns the root's x, y, width and height."""
        boxes = []
        for c in root.children:
            w, h = self.scaled(c)
            if c.kind == "button":
                # A button scales about its middle.
                left, bottom = c._x + (c._w - w) / 2, c._y + (c._h - h) / 2
            else:
                left, bottom = c._x, c._y
            boxes.append((left, bottom, left + w, bottom + h))
        if not boxes:
            return 0, 0, self.GAP, self.GAP
        x0 = math.floor(min(b[0] for b in boxes))
        y0 = math.floor(min(b[1] for b in boxes))
        x1 = math.ceil(max(b[2] for b in boxes))
        y1 = math.ceil(max(b[3] for b in boxes))
        for c in root.children:
            c._x -= x0
            c._y -= y0
        return x0, y0, x1 - x0, y1 - y0

    def walk(self, inst):
        for c in inst.children:
            yield c
            yield from self.walk(c)

    def attribute_set(self, inst, used):
        h = inst.hints
        kind = inst.kind
        attrs = [("attributeName", "uiConfig_%d" % inst.key), ("name", inst.name), ("x", int(inst._x)),
                 ("y", int(inst._y)), ("width", int(inst._w)), ("height", int(inst._h))]
        sx, sy = self.scale_of(inst)
        attrs += [("scaleX", sx), ("scaleY", sy), ("alpla", h.get("alpha", 1))]
        if kind == "image":
            frame = self.frame_of(inst)
            self.check_frame(inst, frame)
            used.append(frame)
            attrs.append(("assetsID", frame))
        elif kind == "colorimage":
            attrs.append(("color", int(str(h.get("color", "0x80203040")), 16)))
        elif kind == "button":
            base = self.frame_of(inst)
            self.check_frame(inst, h.get("up", base + "_up"))
            for state in ("up", "down", "disabled", "selected"):
                f = h.get(state, "%s_%s" % (base, state))
                if f in self.frames.frames:
                    used.append(f)
                    attrs.append((state + "StateAssetsID", f))
        elif kind in ("label", "textinput"):
            text = expand_text(h["text"], inst.env, inst.where) if "text" in h else inst.name
            attrs += [("text", text), ("fontSize", h.get("fontSize", 22)), ("textAlign", h.get("align", "left")),
                      ("color", int(str(h.get("color", "0xFFFFFF")), 16))]
        elif kind == "imagelabel":
            text = expand_text(h["text"], inst.env, inst.where) if "text" in h else "0123"
            self.check_glyphs(inst, h.get("font", "fonts/kav_sample.fnt"), text)
            attrs += [("text", text), ("fontName", h.get("font", "fonts/kav_sample.fnt")),
                      ("textAlign", h.get("align", "left")), ("charGap", h.get("charGap", 0))]
        body = " ".join('%s="%s"' % (k, xml_attr(v)) for k, v in attrs)
        return inst.key, "<%s %s/>" % (KINDS[kind][2], body)


# ---------------------------------------------------------------- driver

def load_layouts(paths, library_paths=()):
    """Reads and checks the descriptors; library_paths are decoration libraries
    that only lend their pieces (nothing is generated from them)."""
    extra = [(p, load_json(p)) for p in sorted(library_paths)]
    for p, d in extra:
        if d.get("library") is None:
            raise GenError(d.where, "--library names a decoration library, and this descriptor is none")
    descs = extra + [(p, load_json(p)) for p in sorted(paths)]
    # Libraries first: the pieces they offer are what "common" elements may name.
    libs = [build_layout(p, d, None) for p, d in descs if d.get("library") is not None]
    pieces = library_pieces(libs)
    layouts = []
    names = {}
    for p, d in descs:
        L = build_layout(p, d, pieces if pieces else set()) if d.get("library") is None else \
            next(l for l in libs if l.path == p)
        for n in ([L.cls] + ([L.library["variants"][v] for v in L.library["variants"]] if L.library else [])):
            if n in names and names[n] is not L:
                raise GenError(L.where, "root class %s is also defined in %s" % (n, names[n].where))
            names[n] = L
        layouts.append(L)
    lent = {p for p, _ in extra}
    layouts = [L for L in layouts if L.path not in lent]
    class_owner = {}
    for L in layouts:
        for n, inst in L.class_names.items():
            if n in class_owner:
                raise GenError(inst.where, "class %s is also generated from %s" % (n, class_owner[n]))
            class_owner[n] = inst.where
    return layouts, pieces


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("descriptors", nargs="+", help="descriptor files (.json)")
    ap.add_argument("--cpp", help="folder for the generated C++ (one .h and .cpp per descriptor)")
    ap.add_argument("--registry", default="uigenAllRoots",
                    help="name of the generated function that lists every root (file <name>.cpp)")
    ap.add_argument("--xml", help="folder for the sample layout files")
    ap.add_argument("--frames", help="frame index of the sample atlases (written by tools/artgen)")
    ap.add_argument("--stamp", help="file touched after a successful run")
    ap.add_argument("--library", action="append", default=[],
                    help="a decoration library whose pieces the descriptors may use, generated elsewhere")
    args = ap.parse_args(argv)
    try:
        layouts, pieces = load_layouts(args.descriptors, args.library)
        for L in layouts:
            if stem(L.path) != L.cls:
                raise GenError(L.where, "the descriptor of %s must be named %s.json" % (L.cls, L.cls))
        if args.cpp:
            w = CppWriter(layouts, pieces, args.registry)
            for L in layouts:
                write_if_changed(os.path.join(args.cpp, L.cls + ".h"), w.header(L))
                write_if_changed(os.path.join(args.cpp, L.cls + ".cpp"), w.source(L))
            write_if_changed(os.path.join(args.cpp, args.registry + ".cpp"), w.registry_source(args.registry))
        if args.xml:
            xw = XmlWriter(Frames(args.frames), pieces)
            for L in layouts:
                if L.library is not None:
                    for v, name in L.library["variants"].items():
                        write_if_changed(os.path.join(args.xml, name + ".xml"), xw.write(L, int(v), name))
                elif L.files == "pair":
                    for hgt in (960, 1136):
                        fn = "%s_640x%d.xml" % (L.cls, hgt)
                        write_if_changed(os.path.join(args.xml, fn), xw.write(L, hgt, L.cls))
                else:
                    write_if_changed(os.path.join(args.xml, L.cls + ".xml"), xw.write(L, L.size[1], L.cls))
    except GenError as e:
        print("uigen: error: %s" % e, file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
