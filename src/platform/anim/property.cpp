/*
 * Resolves a property text into a path once, then reads or writes one float through it on
 * whichever object it is given. parse() tries the three transform names, then the registered
 * binders, then a component type and field, and keeps pointers to what it found. get() and set()
 * switch on the resulting kind. Binders sit in one process-wide list, so a prefix has to be
 * registered before a path that needs it is parsed.
 */
#include "platform/anim/property.h"

#include <deque>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace glz {
namespace {

std::deque<AnimationBinder>& binders() {
  static std::deque<AnimationBinder> b;  // a deque keeps the addresses clips hold
  return b;
}

// Finds or creates the entry for prefix. Reusing the entry keeps prefixes unique and lets paths
// parsed earlier pick up a replacement binder through the pointer they hold.
AnimationBinder& slot(std::string prefix) {
  for (AnimationBinder& b : binders())
    if (b.prefix == prefix) return b;
  binders().push_back({});
  binders().back().prefix = std::move(prefix);
  return binders().back();
}

int axisOf(std::string_view s) {
  if (s == "x") return 0;
  if (s == "y") return 1;
  if (s == "z") return 2;
  return -1;
}

}  // namespace

void AnimationBinders::add(std::string prefix, Ref ref) {
  AnimationBinder& b = slot(std::move(prefix));
  b.ref = std::move(ref);
  b.get = nullptr;
  b.set = nullptr;
}

void AnimationBinders::add(std::string prefix, Get get, Set set) {
  AnimationBinder& b = slot(std::move(prefix));
  // PropertyPath tries ref first, so one left from an earlier registration would hide the new
  // pair.
  b.ref = nullptr;
  b.get = std::move(get);
  b.set = std::move(set);
}

const AnimationBinder* AnimationBinders::find(std::string_view property, std::string_view& rest) {
  const AnimationBinder* best = nullptr;
  // With "material." and "material._Color" registered, "material._Color.a" gets the second, and
  // rest becomes ".a". A property shorter than a prefix can't match it, as substr stops at the
  // end.
  for (const AnimationBinder& b : binders())
    if (property.substr(0, b.prefix.size()) == b.prefix && (!best || b.prefix.size() > best->prefix.size()))
      best = &b;
  if (best) rest = property.substr(best->prefix.size());
  return best;
}

bool PropertyPath::parse(std::string_view property, PropertyPath& out, std::string& error) {
  // kind_ is set only on success, so after a failure out stays at Kind::None and its get() and
  // set() return false.
  out = PropertyPath();
  out.text_ = std::string(property);
  size_t dot = property.find('.');
  std::string_view head = property.substr(0, dot);
  // "Light.color.r" splits into "Light" and "color.r". Without a dot, npos + 1 would wrap to 0 and
  // make the tail the whole text.
  std::string_view tail = dot == std::string_view::npos ? std::string_view() : property.substr(dot + 1);

  if (head == "localPosition" || head == "localScale" || head == "localEulerAngles") {
    out.axis_ = axisOf(tail);
    if (out.axis_ < 0) {
      error = "'" + out.text_ + "': a transform value needs .x, .y or .z";
      return false;
    }
    out.kind_ = head == "localPosition" ? Kind::LocalPosition
                : head == "localScale"  ? Kind::LocalScale
                                        : Kind::LocalEulerAngles;
    return true;
  }
  std::string_view rest;
  if (const AnimationBinder* b = AnimationBinders::find(property, rest)) {
    out.kind_ = Kind::Binder;
    out.binder_ = b;
    // Copied, since rest views the caller's text and the path may outlive it.
    out.rest_ = std::string(rest);
    return true;
  }
  const TypeInfo* type = dot == std::string_view::npos ? nullptr : TypeRegistry::find(head);
  if (!type) {
    error = "'" + out.text_ + "': no component type, transform value or bound property by that name";
    return false;
  }
  size_t dot2 = tail.find('.');
  std::string_view fieldName = tail.substr(0, dot2);
  const FieldInfo* field = type->findField(fieldName);
  if (!field || !field->floatRef) {
    error = "'" + out.text_ + "': " + type->name + " has no field '" + std::string(fieldName) + "'";
    return false;
  }
  out.kind_ = Kind::Field;
  out.type_ = type;
  out.field_ = field;
  // Not checked here: floatRef judges this part in fieldRef(), once there is a component.
  out.sub_ = dot2 == std::string_view::npos ? std::string() : std::string(tail.substr(dot2 + 1));
  return true;
}

// Looks the component up on each call, so one path can serve many objects. A missing component
// gives null silently; a part that is no number is logged once per path.
float* PropertyPath::fieldRef(GameObject& object) const {
  Component* c = object.getComponent(*type_);
  if (!c) return nullptr;
  float* p = field_->floatRef(*c, sub_);
  if (!p && !warned_) {
    warned_ = true;
    Log::warning("Animated property '" + text_ + "' is not a number on '" + object.name() + "'");
  }
  return p;
}

bool PropertyPath::get(GameObject& object, float& value) const {
  Transform& t = object.transform();
  switch (kind_) {
    case Kind::None: return false;
    case Kind::Field: {
      float* p = fieldRef(object);
      if (p) value = *p;
      return p != nullptr;
    }
    case Kind::LocalPosition: value = t.localPosition()[axis_]; return true;
    case Kind::LocalScale: value = t.localScale()[axis_]; return true;
    case Kind::LocalEulerAngles: value = t.localEulerAngles()[axis_]; return true;
    case Kind::Binder:
      if (binder_->ref) {
        float* p = binder_->ref(object, rest_);
        if (p) value = *p;
        return p != nullptr;
      }
      return binder_->get && binder_->get(object, rest_, value);
  }
  return false;
}

bool PropertyPath::set(GameObject& object, float value) const {
  Transform& t = object.transform();
  switch (kind_) {
    case Kind::None: return false;
    case Kind::Field: {
      float* p = fieldRef(object);
      if (p) *p = value;
      return p != nullptr;
    }
    case Kind::LocalPosition: {
      // The setter takes the whole vector, so the other two axes are read and passed back with it.
      Vector3 v = t.localPosition();
      v[axis_] = value;
      t.setLocalPosition(v);
      return true;
    }
    case Kind::LocalScale: {
      Vector3 v = t.localScale();
      v[axis_] = value;
      t.setLocalScale(v);
      return true;
    }
    case Kind::LocalEulerAngles: {
      Vector3 v = t.localEulerAngles();
      v[axis_] = value;
      t.setLocalEulerAngles(v);
      return true;
    }
    case Kind::Binder:
      if (binder_->ref) {
        float* p = binder_->ref(object, rest_);
        if (p) *p = value;
        return p != nullptr;
      }
      return binder_->set && binder_->set(object, rest_, value);
  }
  return false;
}

}  // namespace glz
