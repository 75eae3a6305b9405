#include "platform/core/codec.h"
#include "platform/core/component_registry.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/scene_file.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace krimble {
namespace {

// Collects problems of the object being read, prefixed with the file and the object's path.
class ObjectReader : public ReflectContext {
public:
    ObjectReader(const std::string& file, std::vector<std::string>& out) : file_(file), out_(out) {}
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    void Flush(const std::string& objectPath) {
        for (const Problem& p : problems) out_.push_back(file_ + ": " + objectPath + ": " + p.field + ": " + p.message);
        problems.clear();
    }

private:
    const std::string& file_;
    std::vector<std::string>& out_;
};

template <class T>
void ReadValue(ObjectReader& r, const char* key, const Json& j, T& into) {
    r.Push(key);
    Codec<T>::Write(into, j, r);
    r.Pop();
}

SceneObjectData ReadObject(const Json& j, const std::string& parentPath, std::size_t index, const std::string& file,
                           std::vector<std::string>& problems) {
    SceneObjectData o;
    ObjectReader r(file, problems);
    if (!j.is_object()) {
        problems.push_back(file + ": " + parentPath + "/[" + std::to_string(index) + "]: : expected an object, got " +
                           JsonKind(j));
        return o;
    }
    if (auto it = j.find("name"); it != j.end() && it->is_string() && !it->get<std::string>().empty()) {
        o.name = it->get<std::string>();
    } else {
        o.name = "[" + std::to_string(index) + "]";
        r.Push("name");
        r.Error(it == j.end() ? "missing" : "expected a non-empty string");
        r.Pop();
    }
    const std::string path = parentPath + "/" + o.name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") continue;
        if (key == "tag") ReadValue(r, "tag", v, o.tag);
        else if (key == "layer") {
            ReadValue(r, "layer", v, o.layer);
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

    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            const std::string where = "components[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("component") || !c["component"].is_string()) {
                problems.push_back(file + ": " + path + ": " + where + ": expected {\"component\": TYPE, ...}");
                continue;
            }
            SceneComponentData d;
            d.type = c["component"].get<std::string>();
            if (!ComponentRegistry::Find(d.type)) {
                problems.push_back(file + ": " + path + ": " + d.type + ": unknown component type");
                continue;
            }
            Json fields = Json::object();
            for (auto f = c.begin(); f != c.end(); ++f) {
                if (f.key() == "component") continue;
                if (f.key() == "enabled") {
                    if (f.value().is_boolean()) d.enabled = f.value().get<bool>();
                    else problems.push_back(file + ": " + path + ": " + d.type + ".enabled: expected bool, got " +
                                            JsonKind(f.value()));
                    continue;
                }
                fields[f.key()] = f.value();
            }
            d.fields = JsonValue(fields);
            o.components.push_back(std::move(d));
        }
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array())
        for (std::size_t i = 0; i < it->size(); ++i) o.children.push_back(ReadObject((*it)[i], path, i, file, problems));
    return o;
}

void ReadList(const Json& root, const char* key, const std::string& base, const std::string& file,
              std::vector<SceneObjectData>& into, std::vector<std::string>& problems) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_array()) {
        problems.push_back(file + ": /: " + key + ": expected an array, got " + JsonKind(*it));
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) into.push_back(ReadObject((*it)[i], base, i, file, problems));
}

// Why a scene file was not read, for its problem line.
std::string CannotRead(const FileRead& r) {
    return r.problem == FileProblem::NOT_FOUND ? "cannot read the file" : "cannot read the file (" + r.what + ")";
}

struct ParseState {
    std::set<std::string> including;  // include cycle guard
};

bool ParseInto(const std::string& name, const std::string& text, const std::string& dir, ParseState& state,
               std::vector<SceneObjectData>& objects, std::vector<SceneObjectData>& templates,
               std::vector<std::string>& problems) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        // The non-throwing parse gives no position; a second, throwing parse of the same text is
        // the simple way to get nlohmann's message with the byte offset.
        std::string where;
        try {
            const Json unused = Json::parse(text);
            (void)unused;
        } catch (const Json::exception& e) {  // not only parse_error: a number overflow is out_of_range
            where = e.what();
        }
        // The message quotes the bytes last read; a damaged file's bytes must not reach the
        // problem line as they are (control characters, invalid text).
        for (char& c : where)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
        problems.push_back(name + ": /: : not valid JSON (" + where + ")");
        return false;
    }
    if (!root.is_object()) {
        problems.push_back(name + ": /: : expected an object with \"objects\", got " + JsonKind(root));
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "include" && it.key() != "templates" && it.key() != "objects")
            problems.push_back(name + ": /: " + it.key() + ": unknown top-level key");
    if (auto inc = root.find("include"); inc != root.end()) {
        if (!inc->is_array()) problems.push_back(name + ": /: include: expected an array of file names");
        else
            for (const Json& f : *inc) {
                if (!f.is_string()) {
                    problems.push_back(name + ": /: include: expected a file name, got " + JsonKind(f));
                    continue;
                }
                const std::string p = (std::filesystem::path(dir) / f.get<std::string>()).lexically_normal().string();
                if (state.including.count(p)) {
                    problems.push_back(name + ": /: include: '" + f.get<std::string>() + "' includes itself");
                    continue;
                }
                const FileRead sub = ReadFile(p, SceneFile::kMaxFileBytes);
                if (!sub.ok()) {
                    problems.push_back(name + ": /: include: cannot read '" + f.get<std::string>() + "'" +
                                       (sub.problem == FileProblem::NOT_FOUND ? "" : " (" + sub.what + ")"));
                    continue;
                }
                state.including.insert(p);
                ParseInto(p, sub.bytes, std::filesystem::path(p).parent_path().string(), state, objects, templates, problems);
                state.including.erase(p);
            }
    }
    ReadList(root, "templates", std::string("/") + SceneFile::kTemplateRoot, name, templates, problems);
    ReadList(root, "objects", "", name, objects, problems);
    return true;
}

}  // namespace

std::shared_ptr<const SceneFile> SceneFile::FromText(const std::string& name, const std::string& text,
                                                     std::vector<std::string>& problems) {
    auto file = std::make_shared<SceneFile>();
    file->path_ = name;
    ParseState state;
    state.including.insert(std::filesystem::path(name).lexically_normal().string());
    if (!ParseInto(name, text, std::filesystem::path(name).parent_path().string(), state, file->objects_,
                   file->templates_, problems))
        return nullptr;
    return file;
}

std::shared_ptr<const SceneFile> SceneFile::Parse(const std::string& path, std::vector<std::string>& problems) {
    const FileRead file = ReadFile(path, kMaxFileBytes);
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
