/*
 * Reads scene JSON into SceneFile's objects and templates, checking structure and limits and
 * adding a problem line for what it rejects. Parse and Cached lead to FromText, which sets up one
 * Load and calls ParseInto; that reads the includes first, each through ReadInclude and back into
 * ParseInto, then the file's own templates and objects through ReadList and the recursive
 * ReadObject. The Load is shared by the whole chain, so the limits on bytes, values, objects and
 * components count across files. An ordinary problem lets reading go on; after Load::Stop the
 * loops end and FromText returns null.
 */
#include "problem_lines.h"
#include "platform/core/bounded_json.h"
#include "platform/core/codec.h"
#include "platform/core/component_registry.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/scene_file.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace krimble {
namespace {

std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// What one load has read so far, against the limits of the whole load.
struct Load {
    explicit Load(std::vector<std::string>& out) : problems(out) {}

    std::vector<std::string>& problems;
    std::string topFolder;            // includes may resolve here as well as in the assets root
    std::set<std::string> read;       // every file of this load: each is read once
    std::set<std::string> including;  // the files being read now: an include cycle guard
    std::size_t bytes = 0;
    std::size_t valuesLeft = SceneFile::kMaxValues;
    std::size_t objects = 0;
    std::size_t components = 0;
    bool stopped = false;  // a limit of the whole load was passed: nothing more is read

    bool Full() const { return ProblemsFull(problems); }
    void Problem(std::string_view file, std::string_view where, std::string_view field, std::string_view what) {
        AddProblem(problems, file, where, field, what);
    }
    // Stopping is just a flag: callers must test stopped before they read further, and FromText
    // turns it into a null result. It is set even when the list is full and the line itself is
    // dropped.
    void Stop(std::string_view file, std::string_view where, std::string_view field, std::string_view what) {
        Problem(file, where, field, what);
        stopped = true;
    }
};

// Whether a value holds arrays or objects more than `levels` deep; looks no deeper than that.
bool DeeperThan(const Json& v, int levels) {
    if (!v.is_array() && !v.is_object()) return false;
    // A container met with no levels left is one too many, even an empty one: with levels at 1,
    // [1] passes and [[]] does not.
    if (levels == 0) return true;
    for (const Json& e : v)
        if (DeeperThan(e, levels - 1)) return true;
    return false;
}

// Collects problems of the object being read, prefixed with the file and the object's path.
class ObjectReader : public ReflectContext {
public:
    ObjectReader(const std::string& file, Load& load) : file_(file), load_(load) {}
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    void Flush(const std::string& objectPath) {
        for (const Problem& p : problems) load_.Problem(file_, objectPath, p.field, p.message);
        problems.clear();
    }

private:
    const std::string& file_;
    Load& load_;
};

template <class T>
void ReadValue(ObjectReader& r, const char* key, const Json& j, T& into) {
    r.Push(key);
    Codec<T>::Write(into, j, r);
    r.Pop();
}

// Takes the list as mutable because field values are moved out of it, so the JSON of these
// components must not be read again afterwards. A rejected component is skipped with a line and
// the rest of the list is still read, unless the count limit stops the load.
void ReadComponents(Json& list, const std::string& path, const std::string& file, Load& load,
                    SceneObjectData& o) {
    for (std::size_t i = 0; i < list.size() && !load.stopped; ++i) {
        Json& c = list[i];
        const std::string where = "components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("component") || !c["component"].is_string()) {
            load.Problem(file, path, where, "expected {\"component\": TYPE, ...}");
            continue;
        }
        SceneComponentData d;
        d.type = c["component"].get<std::string>();
        if (!ComponentRegistry::Find(d.type)) {
            load.Problem(file, path, d.type, "unknown component type");
            continue;
        }
        // Counted after the type check, so an unknown type does not use up the budget. Component
        // 100000 passes and component 100001 stops the load.
        if (++load.components > SceneFile::kMaxComponents) {
            load.Stop(file, path, d.type,
                      "the load passes " + std::to_string(SceneFile::kMaxComponents) +
                          " components (its files together); it stops here");
            return;
        }
        Json fields = Json::object();
        for (auto f = c.begin(); f != c.end(); ++f) {
            if (f.key() == "component") continue;
            if (f.key() == "enabled") {
                if (f.value().is_boolean()) d.enabled = f.value().get<bool>();
                else if (!load.Full()) load.Problem(file, path, d.type + ".enabled", "expected bool, got " + JsonKind(f.value()));
                continue;
            }
            // The codecs read values by recursion: a bounded depth keeps them off the stack's end.
            if (DeeperThan(f.value(), SceneFile::kMaxValueDepth)) {
                // The field is left out but the component stays: 64 levels pass, a 65th is
                // refused. Testing Full first spares making the text of a line that would be
                // dropped.
                if (!load.Full())
                    load.Problem(file, path, d.type + "." + f.key(),
                                 "nested deeper than " + std::to_string(SceneFile::kMaxValueDepth) + " levels");
                continue;
            }
            fields[f.key()] = std::move(f.value());
        }
        d.fields = JsonValue(std::move(fields));
        o.components.push_back(std::move(d));
    }
}

// `path` is the parent's path on entry and again on return; the object's own path while it is
// read (one buffer for the whole tree, so deep trees of long names cost no copies per object).
SceneObjectData ReadObject(Json& j, std::string& path, std::size_t index, int depth, const std::string& file,
                           Load& load) {
    SceneObjectData o;
    const std::size_t parentLength = path.size();
    if (!j.is_object()) {
        if (!load.Full()) load.Problem(file, path + "/[" + std::to_string(index) + "]", "", "expected an object, got " + JsonKind(j));
        return o;
    }
    ObjectReader r(file, load);
    auto name = j.find("name");
    if (name != j.end() && name->is_string() && !name->get_ref<const std::string&>().empty() &&
        name->get_ref<const std::string&>().size() <= SceneFile::kMaxNameBytes) {
        o.name = name->get<std::string>();
    } else {
        // Without a usable name the object goes by its index, such as "[3]", so it and its
        // children still have a path for their problem lines.
        o.name = "[" + std::to_string(index) + "]";
        r.Push("name");
        r.Error(name == j.end()              ? "missing"
                : !name->is_string() || name->get_ref<const std::string&>().empty()
                    ? "expected a non-empty string"
                    : "longer than " + std::to_string(SceneFile::kMaxNameBytes) + " bytes");
        r.Pop();
    }
    path += "/";
    path += o.name;
    // The destructor cuts the path back on each way out, including the early return below. With
    // "/Shop" (5 bytes) on entry and the name Door, the buffer holds "/Shop/Door" while the
    // children are read and is 5 bytes long again for the next sibling.
    struct Restore {
        std::string& path;
        std::size_t length;
        ~Restore() { path.resize(length); }
    } restore{path, parentLength};
    if (++load.objects > SceneFile::kMaxObjects) {
        load.Stop(file, path, "",
                  "the load passes " + std::to_string(SceneFile::kMaxObjects) + " objects (its files together); it stops here");
        return o;
    }
    // Plain values are read in this loop, while components and children are just checked to be
    // arrays. Those arrays are read after it, since reading components moves values out of the
    // JSON, and the object's own problem lines then come ahead of those from below it.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") continue;
        if (key == "tag") ReadValue(r, "tag", v, o.tag);
        else if (key == "layer") {
            ReadValue(r, "layer", v, o.layer);
            // A layer out of range costs a problem line and falls back to 0, so the stored layer
            // stays within 0 to 31.
            if (o.layer < 0 || o.layer > 31) {
                r.Push("layer");
                r.Error("must be 0 to 31, got " + std::to_string(o.layer));
                r.Pop();
                o.layer = 0;
            }
        } else if (key == "active") ReadValue(r, "active", v, o.active);
        else if (key == "position") ReadValue(r, "position", v, o.position);
        else if (key == "rotation") ReadValue(r, "rotation", v, o.rotation);
        else if (key == "scale") ReadValue(r, "scale", v, o.scale);
        else if (key == "components" || key == "children") {
            if (!v.is_array()) {
                r.Push(key);
                r.Error("expected an array, got " + JsonKind(v));
                r.Pop();
            }
        } else {
            r.Push(key);
            r.Error("unknown object key");
            r.Pop();
        }
    }
    r.Flush(path);

    if (auto it = j.find("components"); it != j.end() && it->is_array()) ReadComponents(*it, path, file, load, o);
    // An empty array passes at any depth. An object at level 256 is kept, but its children are
    // dropped with one line and the load goes on.
    if (auto it = j.find("children"); it != j.end() && it->is_array() && !it->empty() && !load.stopped) {
        // Refused before going down: the build, the engine and the lifecycle all walk the tree by
        // recursion.
        if (depth >= SceneFile::kMaxObjectDepth) {
            load.Problem(file, path, "children",
                         "objects nested deeper than " + std::to_string(SceneFile::kMaxObjectDepth) + " levels");
        } else {
            o.children.reserve(it->size());
            for (std::size_t i = 0; i < it->size() && !load.stopped; ++i)
                o.children.push_back(ReadObject((*it)[i], path, i, depth + 1, file, load));
        }
    }
    return o;
}

void ReadList(Json& root, const char* key, const std::string& base, const std::string& file,
              std::vector<SceneObjectData>& into, Load& load) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_array()) {
        load.Problem(file, "/", key, "expected an array, got " + JsonKind(*it));
        return;
    }
    // One buffer serves all entries, since ReadObject restores it. The base is empty for objects,
    // giving "/Shop", and "/#templates" for templates, giving "/#templates/Coin" under the same
    // root name that Build creates.
    std::string path = base;
    for (std::size_t i = 0; i < it->size() && !load.stopped; ++i)
        into.push_back(ReadObject((*it)[i], path, i, 1, file, load));
}

// Why a scene file was not read, for its problem line.
std::string CannotRead(const FileRead& r) {
    return r.problem == FileProblem::NOT_FOUND ? "cannot read the file" : "cannot read the file (" + r.what + ")";
}

bool ParseInto(const std::string& name, const std::string& text, Load& load, std::vector<SceneObjectData>& objects,
               std::vector<SceneObjectData>& templates);

void ReadInclude(const std::string& name, const std::string& given, Load& load,
                 std::vector<SceneObjectData>& objects, std::vector<SceneObjectData>& templates) {
    namespace fs = std::filesystem;
    const std::string quoted = "'" + given + "' ";
    // Tested before the join, because joining a folder with an absolute path gives the absolute
    // path alone and drops the folder.
    if (fs::path(given).is_absolute()) {
        load.Problem(name, "/", "include", quoted + "is an absolute path; an include names a file relative to the including one");
        return;
    }
    // Normalised before the tests, so that ".." steps are resolved and different spellings of a
    // path share one key in read and including: "scenes/a.json" naming "../shop.json" gives
    // "shop.json".
    const std::string p = (fs::path(name).parent_path() / given).lexically_normal().string();
    if (!IsInsideFolder(AssetsRoot(), p) && !IsInsideFolder(load.topFolder, p)) {
        load.Problem(name, "/", "include", quoted + "is outside the assets folder");
        return;
    }
    // Must come before the test of read: a file still being read is in both sets, and the other
    // order would skip a cycle without a word.
    if (load.including.count(p)) {
        load.Problem(name, "/", "include", quoted + "includes itself");
        return;
    }
    // Included already (two parts that share one file): its objects are in once.
    if (load.read.count(p)) return;
    // What is left of the 64 MiB for all files together: after 60 MiB, an include may hold 4. The
    // min keeps the unsigned subtraction from wrapping.
    const std::size_t room = SceneFile::kMaxLoadBytes - std::min(load.bytes, SceneFile::kMaxLoadBytes);
    const FileRead sub = ReadFile(p, room);
    if (sub.problem == FileProblem::TOO_LARGE) {
        load.Stop(name, "/", "include",
                  "cannot read '" + given + "' (the files of the load pass " + MiB(SceneFile::kMaxLoadBytes) +
                      " together); it stops here");
        return;
    }
    if (!sub.ok()) {
        load.Problem(name, "/", "include",
                     "cannot read '" + given + "'" + (sub.problem == FileProblem::NOT_FOUND ? "" : " (" + sub.what + ")"));
        return;
    }
    // Marked after a successful read, so a file that could not be read is tried and reported again
    // at its next include.
    load.read.insert(p);
    load.bytes += sub.bytes.size();
    load.including.insert(p);
    // A false result is passed over: an include that is no scene has left its problem line, and
    // the including file is read on unless the load was stopped.
    ParseInto(p, sub.bytes, load, objects, templates);
    load.including.erase(p);
}

// False when the file is no scene at all (not JSON, not an object).
bool ParseInto(const std::string& name, const std::string& text, Load& load, std::vector<SceneObjectData>& objects,
               std::vector<SceneObjectData>& templates) {
    // The tree of a hostile file would be many times its size: it is built within the load's
    // budget of values, and nesting is refused before it is built.
    Json root;
    // kMaxNesting comes to 2 * 256 + 64 + 8 = 584, because each level of objects costs two levels
    // of JSON, the array and the object in it.
    const BoundedJson parsed =
        ParseBoundedJson(text, root, SceneFile::kMaxNesting, load.valuesLeft, SceneFile::kMaxValues);
    if (parsed.result == BoundedJson::Result::TOO_MANY_VALUES) {
        load.Stop(name, "/", "",
                  "the load passes " + std::to_string(SceneFile::kMaxValues) + " JSON values (its files together); it stops here");
        return false;
    }
    if (!parsed.ok()) {
        load.Problem(name, "/", "", parsed.problem);
        return false;
    }
    if (!root.is_object()) {
        load.Problem(name, "/", "", "expected an object with \"objects\", got " + JsonKind(root));
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "include" && it.key() != "templates" && it.key() != "objects")
            load.Problem(name, "/", it.key(), "unknown top-level key");
    if (auto inc = root.find("include"); inc != root.end()) {
        if (!inc->is_array()) load.Problem(name, "/", "include", "expected an array of file names");
        else
            for (const Json& f : *inc) {
                if (load.stopped) return true;
                if (!f.is_string()) load.Problem(name, "/", "include", "expected a file name, got " + JsonKind(f));
                else ReadInclude(name, f.get<std::string>(), load, objects, templates);
            }
    }
    if (load.stopped) return true;
    ReadList(root, "templates", std::string("/") + SceneFile::kTemplateRoot, name, templates, load);
    ReadList(root, "objects", "", name, objects, load);
    return true;
}

}  // namespace

std::shared_ptr<const SceneFile> SceneFile::FromText(const std::string& name, const std::string& text,
                                                     std::vector<std::string>& problems) {
    if (text.size() > kMaxLoadBytes) {
        problems.push_back(name + ": /: : cannot read the file (larger than the limit of " + MiB(kMaxLoadBytes) + ")");
        return nullptr;
    }
    auto file = std::make_shared<SceneFile>();
    file->path_ = name;
    Load load(problems);
    // The top file enters read and including in the same normalised form that ReadInclude uses;
    // otherwise an include leading back to it would not be recognised as a cycle. path_ and the
    // problem lines keep the name as given.
    const std::string self = std::filesystem::path(name).lexically_normal().string();
    load.topFolder = std::filesystem::path(self).parent_path().string();
    load.read.insert(self);
    load.including.insert(self);
    load.bytes = text.size();
    if (!ParseInto(name, text, load, file->objects_, file->templates_) || load.stopped) return nullptr;
    return file;
}

std::shared_ptr<const SceneFile> SceneFile::Parse(const std::string& path, std::vector<std::string>& problems) {
    const FileRead file = ReadFile(path, kMaxLoadBytes);
    if (!file.ok()) {
        problems.push_back(path + ": /: : " + CannotRead(file));
        return nullptr;
    }
    return FromText(path, file.bytes, problems);
}

std::shared_ptr<const SceneFile> SceneFile::Cached(const std::string& path, std::vector<std::string>& problems) {
    struct Entry {
        std::shared_ptr<const SceneFile> file;
        std::vector<std::string> problems;
    };
    // Lives until the process ends and holds failures too: a path that gave null gives null again
    // with the same problems, and a later change to the file on disk is not seen. The key is the
    // path as given, so two spellings of one file are two entries.
    static std::map<std::string, Entry> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        Entry e;
        e.file = Parse(path, e.problems);
        it = cache.emplace(path, std::move(e)).first;
    }
    problems.insert(problems.end(), it->second.problems.begin(), it->second.problems.end());
    return it->second.file;
}

}  // namespace krimble
