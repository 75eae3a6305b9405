#pragma once
// Scene files: JSON data that builds a scene.
//
//   {
//     "include": ["office/shop.json"],               // more objects and templates, relative to
//                                                    // this file; their objects come first
//     "templates": [ OBJECT, ... ],                  // cloned by Instantiate; referenced as "#Name"
//     "objects":   [ OBJECT, ... ]
//   }
//   OBJECT = {
//     "name": "Game", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],   // local; Euler degrees
//     "components": [ {"component": "KrimbleManager", "enabled": true, FIELD: VALUE, ...} ],
//     "children": [ OBJECT, ... ]
//   }
//
// A reference names an object by path ("/Interrogation/Suspect/Head") or a template ("#Coin");
// a component reference names the object that carries it. Every problem is one line
// "FILE: /object/path: field: what is wrong", and all problems of a file are reported together
// (up to kMaxProblems of them).
//
// A load reads each file once: an include names a file relative to the including one, inside
// the assets root or the folder of the scene the load started from; a file included a second
// time adds nothing more. A load is bounded whatever its files hold (the limits below): past a
// limit on the whole load it stops with one line and builds nothing.

#include "platform/core/json_fwd.h"
#include "platform/core/math.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace krimble {

class Engine;

struct SceneComponentData {
    std::string type;
    bool enabled = true;
    JsonValue fields;  // the component's entries without "component" and "enabled": an object
};

struct SceneObjectData {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
    std::vector<SceneComponentData> components;
    std::vector<SceneObjectData> children;
};

class SceneFile {
public:
    /// Reads and checks the structure of a file and its includes. Problems go to `problems`;
    /// the result is null only when the file cannot be read or parsed at all.
    static std::shared_ptr<const SceneFile> Parse(const std::string& path, std::vector<std::string>& problems);
    /// The parsed file of that path, parsed on first use and kept for the process.
    static std::shared_ptr<const SceneFile> Cached(const std::string& path, std::vector<std::string>& problems);
    static std::shared_ptr<const SceneFile> FromText(const std::string& name, const std::string& text,
                                                     std::vector<std::string>& problems);

    /// Creates every object, sets the fields and runs the contract checks; must run inside an
    /// engine build (the engine awakens the objects after it). Problems go to `problems`.
    void Build(Engine& engine, std::vector<std::string>* problems) const;

    const std::string& path() const { return path_; }
    const std::vector<SceneObjectData>& objects() const { return objects_; }
    const std::vector<SceneObjectData>& templates() const { return templates_; }

    /// The most bytes a load reads, its files together (the scene alone may not exceed it).
    static constexpr std::size_t kMaxLoadBytes = std::size_t{64} << 20;
    /// The most objects (templates and their children included) of a load.
    static constexpr std::size_t kMaxObjects = 100000;
    /// The most components of a load.
    static constexpr std::size_t kMaxComponents = 100000;
    /// The most JSON values (numbers, strings, arrays, ...) of a load: what parsing may hold in
    /// memory at once.
    static constexpr std::size_t kMaxValues = 1000000;
    /// The most levels of objects under objects ("children"); a top-level object is level 1.
    static constexpr int kMaxObjectDepth = 256;
    /// The most levels of arrays and records inside one component field's value.
    static constexpr int kMaxValueDepth = 64;
    /// The most levels of arrays and objects anywhere in a file: room for the deepest objects
    /// with the deepest values, and a stop for anything deeper before it is built.
    static constexpr int kMaxNesting = 2 * kMaxObjectDepth + kMaxValueDepth + 8;
    /// The longest object name, in bytes (object paths and problem lines stay short).
    static constexpr std::size_t kMaxNameBytes = 256;
    /// The most problem lines of a load; one more line says that the rest are not listed.
    static constexpr std::size_t kMaxProblems = 100;

    /// The name of the inactive root that holds the templates of a built scene.
    static constexpr const char* kTemplateRoot = "#templates";

private:
    std::string path_;
    std::vector<SceneObjectData> objects_;
    std::vector<SceneObjectData> templates_;
};

/// Registers a scene file with the engine under `name`; its data is parsed once. Returns the
/// problems of parsing and of a trial build in a scratch engine (empty when the scene is sound).
std::vector<std::string> RegisterSceneFile(Engine& engine, const std::string& name, const std::string& path);
/// Parses and trial-builds a scene file without running it (`--check-scene`).
std::vector<std::string> CheckSceneFile(const std::string& path);
/// The same for a scene's text, named `name` in its problem lines (includes resolve beside it).
std::vector<std::string> CheckSceneText(const std::string& name, const std::string& text);

}  // namespace krimble
