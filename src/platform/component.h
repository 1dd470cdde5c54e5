// Components and the registry of component types.
//
// A component type derives from engine::Component and describes itself once:
//
//   class SceneManager_download : public engine::Component {
//   public:
//       engine::Object* loading_obj = nullptr;
//       void onClick_reload();
//       engine::Routine start() override;
//       static void describe(engine::TypeBuilder<SceneManager_download>& t) {
//           t.field("loading_obj", &SceneManager_download::loading_obj);
//           t.handler("onClick_reload", &SceneManager_download::onClick_reload);
//       }
//   };
//   engine::register_component<SceneManager_download>("SceneManager_download");
//
// Hooks (docs/lifecycle.md): created() once, when the object is first active in the hierarchy (for a
// scene file, after the whole file is built, before the first frame); start() as a step sequence in the
// first frame the component is enabled and its object active, before its first update(); update() once
// per frame while enabled and active; destroyed() when it goes with its object or scene.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/assets.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace engine {

class Object;
class TypeInfo;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = default;  // copies fields; the engine re-targets references after a copy
    Component& operator=(const Component&) = delete;

    [[nodiscard]] Object& object() const noexcept { return *object_; }
    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool enabled) noexcept { enabled_ = enabled; }
    [[nodiscard]] bool active_and_enabled() const noexcept;
    [[nodiscard]] bool removed() const noexcept { return removed_; }
    [[nodiscard]] const TypeInfo& type() const noexcept { return *type_; }

    template <class T>
    [[nodiscard]] T* get_component() const;  // defined in object.h, which needs Object

    // Runs `routine` alongside, owned by this component; it runs at once up to its first wait.
    // `name` is quoted by error messages (handlers and start() pass their own names); unnamed
    // sequences are named by the place that launched them (the compiler's __builtin_FILE and
    // __builtin_LINE, which std::source_location is made of, as not every standard library has it).
    void launch(Routine routine, std::string name = {}, const char* file = __builtin_FILE(),
                unsigned line = __builtin_LINE());
    // Ends every step sequence this component launched, at its current wait.
    void stop_all_routines();

    virtual void created() {}
    virtual Routine start();  // default: nothing
    virtual void update() {}
    virtual void destroyed() {}

  private:
    friend struct ComponentAccess;  // engine internals
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
    bool created_done_ = false;
    bool started_ = false;
    std::vector<detail::Task*> tasks_;  // the running sequences it launched (not copied)
};

// [SECTION] field values from scene files
// One field value being read from a scene file. The loader implements it; errors thrown by its
// readers name the file, the object and the field.
class FieldSource {
  public:
    virtual ~FieldSource() = default;
    virtual bool read_bool() = 0;
    virtual double read_number() = 0;
    virtual std::int64_t read_integer() = 0;  // a number without a fraction
    virtual std::string read_string() = 0;
    virtual Vec3 read_vec3() = 0;       // [x, y, z]
    virtual Color read_color() = 0;     // [r, g, b, a] from 0 to 1, or "#rrggbb[aa]"
    virtual Object* read_object() = 0;  // a path "/a/b" in the same file; null reads as nullptr
    // A path; the first component on that object that `accepts` (of the field's type or derived).
    virtual Component* read_component(const std::function<bool(const Component&)>& accepts,
                                      std::string_view type_name) = 0;
    virtual TextureRef read_texture() = 0;       // a path under assets/
    virtual MaterialRef read_material() = 0;     // {"name", "texture", "color", "shader"}
    virtual AudioClipRef read_audio_clip() = 0;  // a path under assets/
    virtual FontRef read_font() = 0;             // a system font's file name, a path under assets/, absolute
    virtual MeshRef read_mesh() = 0;             // a built-in mesh name
    virtual std::size_t array_size() = 0;
    virtual FieldSource& element(std::size_t index) = 0;
    [[noreturn]] virtual void fail(std::string_view what) = 0;  // throws with file, object and field
};

// Maps objects and components of a copied subtree to their copies.
class CopyMap {
  public:
    virtual ~CopyMap() = default;
    [[nodiscard]] virtual Object* map(Object* original) const = 0;  // itself when outside the copy
    [[nodiscard]] virtual Component* map(Component* original) const = 0;
};

// How one field type is read from a scene file and re-targeted after a copy. Specialised below for
// bool, integers, floats, enums, strings, vectors, colours, assets, Object*, component pointers and
// std::vector of any of them.
template <class M, class = void>
struct FieldTraits;

template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_same_v<M, bool>>> {
    static void read(M& m, FieldSource& s) { m = s.read_bool(); }
};
template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void read(M& m, FieldSource& s) { m = static_cast<M>(s.read_number()); }
};
template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void read(M& m, FieldSource& s) { m = static_cast<M>(s.read_integer()); }
};
// Enumerations are written as their numbers in scene files.
template <class M>
struct FieldTraits<M, std::enable_if_t<std::is_enum_v<M>>> {
    static void read(M& m, FieldSource& s) { m = static_cast<M>(s.read_integer()); }
};
template <>
struct FieldTraits<std::string> {
    static void read(std::string& m, FieldSource& s) { m = s.read_string(); }
};
template <>
struct FieldTraits<Vec3> {
    static void read(Vec3& m, FieldSource& s) { m = s.read_vec3(); }
};
template <>
struct FieldTraits<Color> {
    static void read(Color& m, FieldSource& s) { m = s.read_color(); }
};
template <>
struct FieldTraits<TextureRef> {
    static void read(TextureRef& m, FieldSource& s) { m = s.read_texture(); }
};
template <>
struct FieldTraits<MaterialRef> {
    static void read(MaterialRef& m, FieldSource& s) { m = s.read_material(); }
};
template <>
struct FieldTraits<AudioClipRef> {
    static void read(AudioClipRef& m, FieldSource& s) { m = s.read_audio_clip(); }
};
template <>
struct FieldTraits<FontRef> {
    static void read(FontRef& m, FieldSource& s) { m = s.read_font(); }
};
template <>
struct FieldTraits<MeshRef> {
    static void read(MeshRef& m, FieldSource& s) { m = s.read_mesh(); }
};
template <>
struct FieldTraits<Object*> {
    static void read(Object*& m, FieldSource& s) { m = s.read_object(); }
    static void remap(Object*& m, const CopyMap& map) { m = map.map(m); }
    static Object* referenced(Object* m) { return m; }
};
template <class M>
struct FieldTraits<M*, std::enable_if_t<std::is_base_of_v<Component, M>>> {
    static void read(M*& m, FieldSource& s);
    static void remap(M*& m, const CopyMap& map) { m = static_cast<M*>(map.map(static_cast<Component*>(m))); }
    static Object* referenced(M* m) { return m ? &m->object() : nullptr; }
};
template <class E>
struct FieldTraits<std::vector<E>> {
    static void read(std::vector<E>& m, FieldSource& s) {
        m.assign(s.array_size(), E{});
        for (std::size_t i = 0; i < m.size(); ++i) FieldTraits<E>::read(m[i], s.element(i));
    }
    static void remap(std::vector<E>& m, const CopyMap& map) {
        if constexpr (requires(E & e) { FieldTraits<E>::remap(e, map); })
            for (auto& e : m) FieldTraits<E>::remap(e, map);
    }
};

// [SECTION] the registry
struct FieldInfo {
    std::string name;
    std::function<void(Component&, FieldSource&)> read;
    std::function<void(Component&, const CopyMap&)> remap;       // empty for plain values
    std::function<Object*(const Component&)> referenced_object;  // empty unless the field refers to an object
};

// A handler called by name (button-message components, send_message). `argument` is the tapped
// button where the handler takes one. Handlers that are step sequences are launched on the component.
using Handler = std::function<void(Component&, Object* argument)>;

class TypeInfo {
  public:
    std::string name;
    std::type_index cpp_type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::function<std::unique_ptr<Component>(const Component&)> copy;
    std::vector<FieldInfo> fields;
    std::map<std::string, Handler, std::less<>> handlers;

    [[nodiscard]] const FieldInfo* field(std::string_view field_name) const;
    [[nodiscard]] const Handler* handler(std::string_view handler_name) const;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, FieldSource& s) {
            FieldTraits<M>::read(static_cast<T&>(c).*member, s);
        };
        if constexpr (requires(M & m, const CopyMap& map) { FieldTraits<M>::remap(m, map); })
            f.remap = [member](Component& c, const CopyMap& map) {
                FieldTraits<M>::remap(static_cast<T&>(c).*member, map);
            };
        if constexpr (requires(const M& m) { FieldTraits<M>::referenced(m); })
            f.referenced_object = [member](const Component& c) {
                return FieldTraits<M>::referenced(static_cast<const T&>(c).*member);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // void T::h(), void T::h(Object*), Routine T::h(), Routine T::h(Object*)
    template <class R, class... A>
    TypeBuilder& handler(std::string name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) == 0 || (sizeof...(A) == 1 && (std::is_same_v<A, Object*> && ...)),
                      "a handler takes nothing or the tapped object");
        info_.handlers[std::move(name)] = [fn, label = name](Component& c, Object* argument) {
            auto& self = static_cast<T&>(c);
            auto call = [&] {
                if constexpr (sizeof...(A) == 0)
                    return (self.*fn)();
                else
                    return (self.*fn)(argument);
            };
            if constexpr (std::is_same_v<R, Routine>)
                self.launch(call(), label);
            else
                call();
        };
        return *this;
    }

  private:
    TypeInfo& info_;
};

// Registers T under `name` (the name scene files use). T must be default-constructible and copyable.
template <class T>
const TypeInfo& register_component(std::string name);
// The registered type, or nullptr.
[[nodiscard]] const TypeInfo* find_component_type(std::string_view name);
[[nodiscard]] std::vector<const TypeInfo*> component_types();
template <class T>
[[nodiscard]] const TypeInfo& type_of();  // T must be registered; throws otherwise

namespace detail {
TypeInfo& add_type(std::string name, std::type_index type);
const TypeInfo& type_by_cpp(std::type_index type);
// The registered name of a C++ type, else its compiler name (for messages).
std::string type_label(std::type_index type);
}  // namespace detail

template <class T>
const TypeInfo& register_component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = detail::add_type(std::move(name), typeid(T));
    info.make = [] { return std::make_unique<T>(); };
    info.copy = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
    if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
        TypeBuilder<T> builder(info);
        T::describe(builder);
    }
    return info;
}

template <class T>
const TypeInfo& type_of() {
    return detail::type_by_cpp(typeid(T));
}

template <class M>
void FieldTraits<M*, std::enable_if_t<std::is_base_of_v<Component, M>>>::read(M*& m, FieldSource& s) {
    Component* c = s.read_component([](const Component& x) { return dynamic_cast<const M*>(&x) != nullptr; },
                                    detail::type_label(typeid(M)));
    m = dynamic_cast<M*>(c);
}

}  // namespace engine
