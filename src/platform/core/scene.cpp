/*
 * Turns scene and prefab JSON into game objects in the current world. A Builder walks the tree,
 * creates each object in a loading state and applies its keys, while a LoadContext tracks the
 * place for errors and gathers references between objects. References are bound when the whole
 * tree exists, and only then are the roots activated; if anything throws before that, the builder
 * destroys what it made. SceneManager replaces the running scene this way and tells its listeners,
 * and Prefabs adds a single tree to it.
 */
#include "platform/core/scene.h"

#include <fstream>
#include <map>
#include <sstream>
#include <unordered_set>

#include "platform/core/clock.h"
#include "platform/core/content_failure.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"

namespace glz {
namespace {

using nlohmann::json;

struct SceneState {
  std::string active;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
  int nextId = 1;
  // Parsed prefabs by path, kept until the next scene load. The transparent comparison allows
  // lookup by string_view.
  std::map<std::string, json, std::less<>> prefabCache;
};

SceneState& state() {
  static SceneState s;
  return s;
}

std::optional<std::string> readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parse errors become SceneError, so callers handle damaged files and bad content alike.
json parseJson(const std::string& text, const std::string& fileName) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {  // parse errors, and numbers too large to hold (406)
    throw SceneError(fileName + ": not valid JSON: " + e.what());
  }
}

// The returned reference must survive nested prefabs being added during the build, which std::map
// guarantees; a container that moves its elements would leave the caller reading freed memory. A
// missing prefab is reported through the context of the file that asked for it.
const json& prefabJson(std::string_view path, const LoadContext& outer) {
  auto& cache = state().prefabCache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string rel = "prefabs/" + std::string(path);
  auto file = Resources::findFile(rel, {".json"});
  if (!file) outer.fail("prefab not found: " + std::string(path));
  auto text = readFile(*file);
  if (!text) outer.fail("cannot read prefab " + file->string());
  json j = parseJson(*text, rel + ".json");
  // Checked before the prefab enters the cache, so a broken file is never stored and is read anew
  // on the next try.
  if (!j.is_object() || !j.contains("object") || !j["object"].is_object())
    throw SceneError(rel + ".json: a prefab file holds one \"object\"");
  return cache.emplace(std::string(path), std::move(j)).first->second;
}

class Builder {
public:
  explicit Builder(World& world) : world_(world) {}

  GameObject* buildObject(const json& j, Transform* parent, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("an object must be a JSON object");
    GameObject* o = nullptr;
    // Children overwrite ctx.object while they are built, so the enclosing name is put back at the
    // end. After a throw it is not, which is why the error text names the object that failed.
    std::string savedObject = ctx.object;
    if (j.contains("prefab")) {
      if (!j["prefab"].is_string()) ctx.fail("\"prefab\" must be a path");
      // The prefab applies its own keys first and the instance's keys follow below, so a position
      // given on the instance replaces the one from the prefab.
      o = instantiatePrefab(j["prefab"].get<std::string>(), parent, ctx);
    } else {
      o = &world_.createObject(j.value("name", std::string("GameObject")));
      markLoading(*o);
      // Prefab roots need no entry in the other branch, because the nested buildObject call has
      // already recorded them.
      created_.push_back(o);
      if (parent) o->transform().setParent(parent, false);
    }
    if (j.contains("name")) {
      if (!j["name"].is_string()) ctx.fail("\"name\" must be a text");
      o->setName(j["name"].get<std::string>());
    }
    ctx.object = o->name();
    ctx.field.clear();
    applyObjectKeys(*o, j, ctx);
    ctx.object = savedObject;
    return o;
  }

  GameObject* instantiatePrefab(const std::string& path, Transform* parent, LoadContext& outer) {
    const json& pj = prefabJson(path, outer);
    // A prefab gets a context of its own, so its ids stay private and two instances of one prefab
    // each bind to their own objects. Its references are resolved before control returns to the
    // outer file.
    LoadContext inner;
    inner.file = "prefabs/" + path + ".json";
    GameObject* root = buildObject(pj["object"], parent, inner);
    inner.resolveReferences();
    return root;
  }

  std::vector<GameObject*> created_;

  // Removes everything a failed load made. Only the objects that no other
  // made object holds are destroyed, each with its children: a child is
  // never looked at again once its parent has taken it along.
  void discardCreated(World& world) {
    for (GameObject* o : created_) World::markLoaded(*o);
    // Suppose A, its child B, and C under an older object were made: A and C are collected, while
    // B is left to go with A. The set is complete before any parent is looked up.
    std::unordered_set<const GameObject*> made(created_.begin(), created_.end());
    std::vector<GameObject*> tops;
    for (GameObject* o : created_) {
      const Transform* p = o->transform().parent();
      if (!p || !made.count(&p->gameObject())) tops.push_back(o);
    }
    // Emptied before the destruction starts, so the list never holds pointers to destroyed
    // objects.
    created_.clear();
    for (GameObject* o : tops) world.destroyImmediate(o);
  }

private:
  void markLoading(GameObject& o);

  void applyObjectKeys(GameObject& o, const json& j, LoadContext& ctx) {
    static const char* known[] = {"id",       "name",       "active", "layer",    "tag",      "position",
                                  "rotation", "scale",      "survive", "components", "children", "prefab",
                                  "fields",   "comment"};
    // An unknown key is an error, so a misspelt one stops the load instead of being ignored.
    // "comment" is accepted and has no effect.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok |= it.key() == k;
      if (!ok) ctx.fail("unknown key \"" + it.key() + "\"");
    }
    if (j.contains("id")) {
      if (!j["id"].is_string()) ctx.fail("\"id\" must be a text");
      // For a prefab instance this registers the root in the outer file's context, which is how
      // that file can refer to it; ids inside the prefab are not visible there.
      ctx.addObject(j["id"].get<std::string>(), &o);
    }
    if (j.contains("active")) {
      bool a = true;
      // The field name is set before each read so that a failing loader can report it.
      ctx.field = "active";
      FieldTraits<bool>::load(a, j["active"], ctx);
      o.setActive(a);
    }
    if (j.contains("layer")) {
      int layer = 0;
      ctx.field = "layer";
      FieldTraits<int>::load(layer, j["layer"], ctx);
      if (layer < 0 || layer > 31) ctx.fail("layer must be 0..31");
      o.setLayer(layer);
    }
    if (j.contains("tag")) {
      ctx.field = "tag";
      FieldTraits<std::string>::load(o.tag, j["tag"], ctx);
    }
    Transform& t = o.transform();
    if (j.contains("position")) {
      ctx.field = "position";
      Vector3 p;
      FieldTraits<Vector3>::load(p, j["position"], ctx);
      t.setLocalPosition(p);
    }
    if (j.contains("rotation")) {
      ctx.field = "rotation";
      Quaternion q;
      FieldTraits<Quaternion>::load(q, j["rotation"], ctx);
      t.setLocalRotation(q);
    }
    if (j.contains("scale")) {
      ctx.field = "scale";
      Vector3 s;
      FieldTraits<Vector3>::load(s, j["scale"], ctx);
      t.setLocalScale(s);
    }
    if (j.value("survive", false)) GameObject::dontDestroyOnLoad(&o);
    // Without this, an error in the components below would still name the last key read, such as
    // "scale".
    ctx.field.clear();

    // Components come before "fields", which can only set values on components that exist. For a
    // prefab instance they were already made by the nested build. Children come last, under a
    // parent whose transform and components are in place.
    if (j.contains("components")) {
      if (!j["components"].is_array()) ctx.fail("\"components\" must be an array");
      for (const json& cj : j["components"]) buildComponent(o, cj, ctx);
    }
    if (j.contains("fields")) applyOverrides(o, j["fields"], ctx);
    if (j.contains("children")) {
      if (!j["children"].is_array()) ctx.fail("\"children\" must be an array");
      for (const json& child : j["children"]) buildObject(child, &t, ctx);
    }
  }

  void buildComponent(GameObject& o, const json& cj, LoadContext& ctx) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      ctx.fail("a component needs a \"type\"");
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::find(typeName);
    // A type without a create function, such as an abstract one, is refused here before
    // addComponent is called.
    if (!type || !type->create) ctx.fail("unknown component type \"" + typeName + "\"");
    Component* c = o.addComponent(typeName);
    loadFields(*c, *type, cj, ctx, true);
  }

  // Prefab instances may set fields of the prefab's root components:
  // "fields": {"Button": {"Value": 3}}.
  void applyOverrides(GameObject& o, const json& fj, LoadContext& ctx) {
    if (!fj.is_object()) ctx.fail("\"fields\" must map component types to fields");
    for (auto it = fj.begin(); it != fj.end(); ++it) {
      const TypeInfo* type = TypeRegistry::find(it.key());
      Component* c = type ? o.getComponent(*type) : nullptr;
      if (!c) ctx.fail("no component \"" + it.key() + "\" to set fields on");
      // Uses the component's own type rather than the one named by the key, so if a base name
      // finds a derived component, the derived fields can be set too.
      loadFields(*c, c->type(), it.value(), ctx, false);
    }
  }

  // The JSON library keeps object keys sorted, so fields load in key order and not in the order of
  // the file; "Speed" comes before "enabled". No field loader may rely on another having run
  // first. With withHeader false, "type", "comment" and "enabled" have no special meaning and are
  // looked up as ordinary fields.
  void loadFields(Component& c, const TypeInfo& type, const json& cj, LoadContext& ctx, bool withHeader) {
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& key = it.key();
      if (withHeader && (key == "type" || key == "comment")) continue;
      ctx.field = key;
      if (withHeader && key == "enabled") {
        bool e = true;
        FieldTraits<bool>::load(e, it.value(), ctx);
        c.setEnabled(e);
        continue;
      }
      const FieldInfo* f = type.findField(key);
      if (!f) ctx.fail("unknown field of " + type.name);
      f->load(c, it.value(), ctx);
    }
    ctx.field.clear();
  }

  World& world_;
};

}  // namespace

// GameObject::loading_ is private; the builder marks through this friend-free
// path: a freshly created object starts loading until activateLoaded.
void Builder::markLoading(GameObject& o) { World::markLoading(o); }

// Throws SceneError for damaged content and when there is no world, and leaves none of its objects
// behind in either case. The caller has to catch it.
std::vector<GameObject*> buildObjectsFromJson(const std::string& text, const std::string& fileName,
                                              Transform* parent) {
  World* world = World::current();
  if (!world) throw SceneError(fileName + ": no world to build into");
  json j = parseJson(text, fileName);
  Builder builder(*world);
  LoadContext ctx;
  ctx.file = fileName;
  std::vector<GameObject*> roots;
  try {
    if (j.is_object() && j.contains("objects") && j["objects"].is_array()) {
      for (const json& oj : j["objects"]) roots.push_back(builder.buildObject(oj, parent, ctx));
    } else if (j.is_object() && j.contains("object")) {
      roots.push_back(builder.buildObject(j["object"], parent, ctx));
    } else {
      throw SceneError(fileName + ": expected {\"objects\": [...]} or {\"object\": {...}}");
    }
    // Runs after the last root is built, so the first object of a file may refer to the last one.
    ctx.resolveReferences();
  } catch (const json::exception& e) {
    // A value of the wrong JSON type where the reader takes one as it stands
    // (a "name" that is a list): the file is damaged like any other.
    builder.discardCreated(*world);
    throw SceneError(fileName + ": object '" + ctx.object + "': " + e.what());
  } catch (...) {
    builder.discardCreated(*world);
    throw;
  }
  // Reached only when the whole file was built and its references bound.
  world->activateLoaded(roots);
  return roots;
}

// Must run on a world that may be emptied at once. A missing or unreadable file is reported before
// anything is touched, so the old scene stays; a file that is read but turns out damaged is
// noticed after the old scene was cleared. Both return false.
bool SceneManager::loadSceneNow(std::string_view name) {
  World* world = World::current();
  if (!world) return false;
  std::string rel = "scenes/" + std::string(name);
  auto file = Resources::findFile(rel, {".json"});
  if (!file) {
    const std::string why = "Scene '" + std::string(name) + "' couldn't be loaded: no file " + rel + ".json";
    Log::error(why);
    ContentFailure::report(why);
    return false;
  }
  auto text = readFile(*file);
  if (!text) {
    const std::string why = "Scene '" + std::string(name) + "' couldn't be read from " + file->string();
    Log::error(why);
    ContentFailure::report(why);
    return false;
  }
  // Clearing comes before releaseUnused(), which drops only what the cache alone holds; in the
  // other order, assets still held by the old scene would stay cached.
  world->clear(false);
  state().prefabCache.clear();
  Resources::releaseUnused();
  Time::markLevelLoad();
  // Set before the build, so code that runs during it sees the new name. It keeps that name even
  // if the build fails.
  state().active = std::string(name);
  try {
    buildObjectsFromJson(*text, rel + ".json");
  } catch (const SceneError& e) {
    Log::error(std::string("Scene error: ") + e.what());
    ContentFailure::report(std::string("Scene error: ") + e.what());
    return false;
  }
  // A copy is walked, so listeners may add or remove listeners while being called. One added now
  // first hears of the next load, and one removed now is still called this time.
  auto listeners = state().listeners;
  for (auto& [id, fn] : listeners) fn(state().active);
  return true;
}

// Hands a request to the world instead of rebuilding on the spot; without a world it does nothing.
void SceneManager::loadScene(std::string_view name) {
  if (World* w = World::current()) w->requestSceneLoad(std::string(name));
}

const std::string& SceneManager::activeSceneName() { return state().active; }

// Looks only for the file and does not parse it, so a scene that exists can still fail to load.
bool SceneManager::sceneExists(std::string_view name) {
  return Resources::findFile("scenes/" + std::string(name), {".json"}).has_value();
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
int SceneManager::addLoadedListener(std::function<void(const std::string&)> listener) {
  int id = state().nextId++;
  state().listeners.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::removeLoadedListener(int id) {
  auto& l = state().listeners;
  for (auto it = l.begin(); it != l.end(); ++it)
    if (it->first == id) {
      l.erase(it);
      return;
    }
}

// Unlike buildObjectsFromJson, this does not throw on bad content: it logs and reports the error,
// destroys the partial tree and returns null, which callers must check for. Null also means that
// there is no world, and then nothing is logged.
GameObject* Prefabs::instantiate(std::string_view path, Transform* parent) {
  World* world = World::current();
  if (!world) return nullptr;
  Builder builder(*world);
  LoadContext ctx;
  // Names the prefab in the error when its file is not found; the build itself uses the inner
  // context.
  ctx.file = "prefabs/" + std::string(path) + ".json";
  GameObject* root = nullptr;
  try {
    root = builder.instantiatePrefab(std::string(path), parent, ctx);
    ctx.resolveReferences();
  } catch (const std::exception& e) {  // SceneError, or a JSON value of the wrong type
    Log::error(std::string("Prefab error: ") + e.what());
    ContentFailure::report(std::string("Prefab error: ") + e.what());
    builder.discardCreated(*world);
    return nullptr;
  }
  world->activateLoaded({root});
  return root;
}

}  // namespace glz
