/*
 * Builds a parsed scene in an engine in three passes: it creates the objects and components,
 * writes the fields, then runs the contract checks. The list of Made pairs carries each new
 * component with its data from the first pass to the second, and one BuildContext serves the last
 * two, resolving references and turning problems into lines. CheckSceneFile and CheckSceneText run
 * the same Build in a scratch engine to collect problems, and RegisterSceneFile adds a builder
 * that reports to the log instead.
 */
#include "problem_lines.h"
#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_file.h"

namespace krimble {
namespace {

// The data pointer leads into the SceneFile being built, whose vectors do not change during Build.
struct Made {
    Component* component;
    const SceneComponentData* data;
};

class BuildContext : public ReflectContext, public ContractReport {
public:
    BuildContext(Engine& e, GameObject* templates, const std::string& file, std::vector<std::string>* out)
        : engine_(e), templates_(templates), file_(file), out_(out) {}

    // "#Coin" is looked up under the templates root and "/Shop/Door" from the scene's roots.
    // Anything else is null, as is a "#" name in a scene without templates.
    GameObject* ResolveObject(std::string_view path) override {
        if (!path.empty() && path.front() == '#') {
            path.remove_prefix(1);
            Transform* t = templates_ ? templates_->transform()->Find(path) : nullptr;
            return t ? t->gameObject : nullptr;
        }
        if (path.empty() || path.front() != '/') return nullptr;
        return engine_.FindByPath(path);
    }

    void Problem(const Component& self, std::string_view field, std::string message) override {
        if (Full()) return;
        Report(self.gameObject()->Path(), std::string(self.TypeName()) + (field.empty() ? "" : "." + std::string(field)),
               message);
    }

    void Report(const std::string& objectPath, const std::string& field, const std::string& message) {
        // With a list, AddProblem sets the bound. Without one, logged_ lets the first 100 lines
        // through to the log and drops the rest with no closing notice.
        if (out_) AddProblem(*out_, file_, objectPath, field, message);
        else if (logged_++ < SceneFile::kMaxProblems) Log::Error("{}: {}: {}: {}", file_, objectPath, field, message);
    }

    void FlushFieldProblems(const Made& m) {
        // The path is made only for a problem: a deep tree of many objects would otherwise copy
        // every path once per component.
        if (problems.empty()) return;
        if (Full()) {
            problems.clear();
            return;
        }
        const std::string path = m.component->gameObject()->Path();
        for (const auto& p : problems) Report(path, std::string(m.data->type) + "." + p.field, p.message);
        problems.clear();
    }

private:
    Engine& engine_;
    GameObject* templates_;
    const std::string& file_;
    std::vector<std::string>* out_;
    std::size_t logged_ = 0;

    // Past the last kept line a problem is dropped before its object's path is made.
    bool Full() const { return out_ ? ProblemsFull(*out_) : logged_ >= SceneFile::kMaxProblems; }
};

// The type of the last component made: a scene's runs of alike objects (crates, tiles, keys)
// find their type without a lookup each.
struct LastType {
    std::string_view name;
    const ComponentType* type = nullptr;
};

Component* AddByName(GameObject& o, const std::string& name, LastType& last) {
    // A failed lookup leaves the type null, so the next component searches again even under the
    // same name, and its unknown type is reported too.
    if (!last.type || last.name != name) {
        last.type = ComponentRegistry::Find(name);
        last.name = name;
        if (!last.type) return o.AddComponent(name);  // reports the unknown name
    }
    return o.AddComponent(*last.type);
}

GameObject* CreateTree(Engine& e, const SceneObjectData& d, Transform* parent, std::vector<Made>& made,
                       LastType& last) {
    GameObject* o = e.CreateObject(d.name, parent);
    o->tag = d.tag;
    o->layer = d.layer;
    Transform* t = o->transform();
    t->SetLocalPosition(d.position);
    t->SetLocalRotation(d.rotation);
    t->SetLocalScale(d.scale);
    for (const SceneComponentData& c : d.components) {
        Component* comp = AddByName(*o, c.type, last);
        if (!comp) continue;
        if (!c.enabled) comp->SetEnabled(false);
        made.push_back({comp, &c});
    }
    for (const SceneObjectData& child : d.children) CreateTree(e, child, t, made, last);
    // Deactivate last, so that the children's flags follow.
    if (!d.active) o->SetActive(false);
    return o;
}

void CollectComponents(GameObject* o, std::vector<Component*>& out) {
    for (const auto& c : o->components()) out.push_back(c.get());
    for (Transform* t : o->transform()->children()) CollectComponents(t->gameObject, out);
}

}  // namespace

void SceneFile::Build(Engine& engine, std::vector<std::string>* problems) const {
    std::vector<Made> made;
    LastType last;
    GameObject* templateRoot = nullptr;
    if (!templates_.empty()) {
        templateRoot = engine.CreateObject(kTemplateRoot);
        // The root is made inactive before the templates go under it, so they are created in an
        // inactive tree.
        templateRoot->SetActive(false);
        for (const SceneObjectData& t : templates_) CreateTree(engine, t, templateRoot->transform(), made, last);
    }
    std::vector<GameObject*> roots;
    for (const SceneObjectData& o : objects_) roots.push_back(CreateTree(engine, o, nullptr, made, last));

    // Fields go in once every object exists, so references may point forwards.
    BuildContext ctx(engine, templateRoot, path_, problems);
    Reflect r;  // one description's room serves every component in turn
    for (const Made& m : made) {
        r.Clear();
        m.component->Describe(r);
        const Json& fields = m.data->fields.get();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldRef* f = r.FindField(it.key());
            // The key is pushed before the lookup result is judged, so all three outcomes run
            // under the field's name. Each Push needs its Pop before the next key.
            ctx.Push(it.key());
            if (!f) ctx.Error("unknown field");
            else if (f->classWide) ctx.Error("a class-wide field cannot be set by the scene");
            else f->Write(it.value(), ctx);
            ctx.Pop();
        }
        // Flushed per component, because the collected problems hold a field but no object. Left
        // for later, they would be reported under the next component's path.
        ctx.FlushFieldProblems(m);
    }

    // Contracts are checked after all fields are written, so a check sees the finished scene. The
    // components are gathered from the objects rather than from made, which lists just those the
    // scene data named.
    std::vector<Component*> all;
    if (templateRoot) CollectComponents(templateRoot, all);
    for (GameObject* r : roots) CollectComponents(r, all);
    for (Component* c : all) c->CheckContract(ctx);
}

namespace {

// Builds the file in a scratch engine for its problems, and leaves the current engine current.
void TrialBuild(const SceneFile& file, std::vector<std::string>& problems) {
    Engine* previous = Engine::CurrentOrNull();
    {
        Engine scratch;
        scratch.BeginBuild();
        file.Build(scratch, &problems);
        for (GameObject* r : std::vector<GameObject*>(scratch.roots())) scratch.Destroy(r);
        scratch.EndBuild();  // nothing is awoken: every built object is already being destroyed
    }
    if (previous) previous->MakeCurrent();
}

}  // namespace

std::vector<std::string> CheckSceneFile(const std::string& path) {
    std::vector<std::string> problems;
    if (auto file = SceneFile::Cached(path, problems)) TrialBuild(*file, problems);
    return problems;
}

std::vector<std::string> CheckSceneText(const std::string& name, const std::string& text) {
    std::vector<std::string> problems;
    if (auto file = SceneFile::FromText(name, text, problems)) TrialBuild(*file, problems);
    return problems;
}

std::vector<std::string> RegisterSceneFile(Engine& engine, const std::string& name, const std::string& path) {
    std::vector<std::string> problems = CheckSceneFile(path);
    std::vector<std::string> ignored;
    // The second call finds the entry the check has cached and appends the same parse problems
    // again, hence the list that is thrown away. A scene with problems is still registered as long
    // as it parsed.
    auto file = SceneFile::Cached(path, ignored);
    if (!file) return problems;
    // The lambda's copy of the shared pointer keeps the scene data alive for later builds. With a
    // null list, those builds log their problems.
    engine.RegisterScene(name, [file](Engine& e) { file->Build(e, nullptr); });
    return problems;
}

}  // namespace krimble
