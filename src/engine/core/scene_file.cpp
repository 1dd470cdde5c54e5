// The scene-file reader: JSON (nlohmann) into objects, components and field values.
//
// Strict by design: unknown keys, unknown component types and unknown fields are errors, so that a
// typo in a scene file is reported, not silently ignored. It reads in two passes: first the object
// tree with its components, then the field values, so that a field may refer to any object of the
// file by its absolute path ("/root/child"). The JSON reader limits nesting, so the recursive build
// of the object tree stays shallow.
#include "engine/core/scene_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/assets_internal.h"
#include "engine/core/object_internal.h"
#include "engine/json/json_document.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/json.h"
#include "platform/paths.h"

namespace engine::detail {
namespace {

using Json = nlohmann::ordered_json;

// Builds live Object trees from a JSON file, either several roots from an "objects" array or one
// from "object". The Reader's constructor parses the text, build() creates objects depth first and
// queues each component with a pointer to its JSON, and read_fields() then passes each queued
// value to its field's reader through a JsonFieldSource. The queue points into the Reader's
// document and into the new objects, so both must stay alive and unmoved until the second pass
// ends. Bad input ends in Reader::fail(), whose exception discards the partly built tree.
const std::set<std::string, std::less<>> object_keys{"name",     "tag",   "active",     "position",
                                                     "rotation", "scale", "components", "children"};

// How the file is named in messages: relative to assets/ when it lies there.
std::string display_name(const std::filesystem::path& file) {
    // Both paths are compared as text after normalising, without touching the disk, so this works
    // for a file that does not exist.
    const std::filesystem::path rel =
        file.lexically_normal().lexically_relative(assets_dir().lexically_normal());
    // An empty result means that no relative path exists, and a leading ".." means outside
    // assets/. With assets in /game/assets, /game/assets/scenes/a.json is shown as
    // "assets/scenes/a.json", while /game/b.json is shown as given.
    if (!rel.empty() && *rel.begin() != "..") return "assets/" + rel.generic_string();
    return file.generic_string();
}

std::string shown(const Json& v) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw here and hide the error being reported.
    std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // 57 bytes plus the three dots keep the result at 60.
    if (s.size() > 60) s = s.substr(0, 57) + "...";
    return s;
}

// A component whose fields wait for the second pass. Both pointers are non-owning: the object owns
// the component, and the Reader's document owns the values.
struct PendingComponent {
    Component* component;
    const Json* values;
    std::string object_path;
};

class Reader {
  public:
    // file_ must be set before parse() runs, because fail() starts its message with it.
    explicit Reader(const std::filesystem::path& file) : file_(display_name(file)) { parse(file); }

    // An empty object_path leaves out the object part, for errors that concern the whole file.
    // Otherwise a message reads like: assets/scenes/a.json: object "/root/child": ...
    [[noreturn]] void fail(const std::string& object_path, const std::string& what) const {
        std::string msg = file_;
        if (!object_path.empty()) msg += ": object \"" + object_path + "\"";
        throw SceneFileError(msg + ": " + what);
    }

    // Returns a reference into doc_, valid while the Reader lives. Unknown keys are checked first,
    // so a template file loaded as a scene is reported for its unknown "object", not for a missing
    // "objects".
    const Json& top(std::string_view key) {
        if (!doc_.is_object()) fail("", "expected a JSON object at the top, got " + shown(doc_));
        for (const auto& [k, v] : doc_.items())
            if (k != key)
                fail("", "unknown key \"" + k + "\" at the top (expected only \"" + std::string(key) + "\")");
        auto it = doc_.find(std::string(key));
        if (it == doc_.end()) fail("", "missing \"" + std::string(key) + "\" at the top");
        return *it;
    }

    // Builds one object and, by recursion, everything below it. parent_path is empty for a root,
    // so "root" gets the path "/root" and its child "/root/child". Until the name is known to be
    // usable, errors are reported against the parent.
    std::unique_ptr<Object> build(const Json& j, const std::string& parent_path) {
        if (!j.is_object()) fail(parent_path, "expected an object ({...}) in \"children\", got " + shown(j));
        auto name_it = j.find("name");
        if (name_it == j.end() || !name_it->is_string() || name_it->get<std::string>().empty())
            fail(parent_path, "an object needs a \"name\" (a non-empty text)" +
                                  (name_it == j.end() ? std::string() : ", got " + shown(*name_it)));
        const std::string name = name_it->get<std::string>();
        // The slash separates the steps of an object path, so a name holding one would make paths
        // ambiguous.
        if (name.find('/') != std::string::npos)
            fail(parent_path + "/" + name, "an object name may not contain \"/\"");
        const std::string path = parent_path + "/" + name;
        for (const auto& [k, v] : j.items())
            if (!object_keys.contains(k))
                fail(path,
                     "unknown key \"" + k +
                         "\" (known: name, tag, active, position, rotation, scale, components, children)");
        auto o = std::make_unique<Object>(name);
        if (auto it = j.find("tag"); it != j.end()) o->set_tag(text(*it, path, "tag"));
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) fail(path, "key \"active\": expected true or false, got " + shown(*it));
            // An absent key and true both leave the new object as it was constructed.
            if (!it->get<bool>()) o->set_active(false);
        }
        if (auto it = j.find("position"); it != j.end())
            o->set_local_position(vec3(*it, path, "key \"position\""));
        if (auto it = j.find("rotation"); it != j.end())
            o->set_local_euler(vec3(*it, path, "key \"rotation\""));
        if (auto it = j.find("scale"); it != j.end()) o->set_local_scale(vec3(*it, path, "key \"scale\""));
        if (auto it = j.find("components"); it != j.end()) add_components(*o, *it, path);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) fail(path, "key \"children\": expected an array, got " + shown(*it));
            for (const Json& c : *it) {
                std::unique_ptr<Object> child = build(c, path);
                // Taken before the move below, which leaves child null. The parent pointer set
                // afterwards stays valid when o is returned, since moving a unique_ptr does not
                // move the object it owns.
                Object* raw = child.get();
                ObjectAccess::children(*o).push_back(std::move(child));
                ObjectAccess::set_parent_pointer(*raw, o.get());
            }
        }
        return o;
    }

    // Defined after JsonFieldSource, because it creates one for each value and needs the complete
    // type.
    void read_fields(const std::vector<const Object*>& roots);

    const std::string& file() const { return file_; }
    const std::vector<const Object*>& roots() const { return roots_; }
    void set_roots(std::vector<const Object*> r) { roots_ = std::move(r); }

  private:
    void parse(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) fail("", "cannot read the file (missing or unreadable)");
        std::stringstream ss;
        ss << in.rdbuf();
        text_ = ss.str();
        try {
            // Parser errors are turned into SceneFileError, so callers get the file name along
            // with the parser's reason.
            doc_ = parse_json_document(text_);
        } catch (const JsonError& e) {
            fail("", std::string("not valid JSON: ") + e.what());
        }
    }

    std::string text(const Json& v, const std::string& path, const std::string& key) const {
        if (!v.is_string()) fail(path, "key \"" + key + "\": expected a text, got " + shown(v));
        return v.get<std::string>();
    }

    // The size test comes before the indexing, since reading past the end of a const JSON array is
    // undefined. [1, 2.5, 3] passes, [1, 2] does not.
    Vec3 vec3(const Json& v, const std::string& path, const std::string& where) const {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            fail(path, where + ": expected three numbers, got " + shown(v));
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    // Adds the components in file order and queues each for read_fields(). Only "type" and
    // "enabled" are used here; other keys are not even checked until the second pass.
    void add_components(Object& o, const Json& list, const std::string& path) {
        if (!list.is_array()) fail(path, "key \"components\": expected an array, got " + shown(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            // Counted from 1 in messages, so list[0] is "component 1".
            const std::string where = "component " + std::to_string(i + 1);
            if (!c.is_object()) fail(path, where + ": expected an object ({\"type\": ...}), got " + shown(c));
            auto type_it = c.find("type");
            if (type_it == c.end() || !type_it->is_string())
                fail(path, where + ": needs a \"type\" (a text)");
            const std::string type_name = type_it->get<std::string>();
            const TypeInfo* type = find_component_type(type_name);
            if (!type)
                fail(path, where + ": unknown component type \"" + type_name +
                               "\" (is it registered with engine::register_component?)");
            Component* comp = o.add_component(*type);
            if (auto it = c.find("enabled"); it != c.end()) {
                if (!it->is_boolean())
                    fail(path,
                         "field \"" + type_name + ".enabled\": expected true or false, got " + shown(*it));
                comp->set_enabled(it->get<bool>());
            }
            // The address of c stays good because doc_ is not changed after parsing.
            pending_.push_back({comp, &c, path});
        }
    }

    std::string file_;
    std::string text_;
    Json doc_;
    std::vector<PendingComponent> pending_;
    // Non-owning, and empty until read_fields() fills it, so object paths can be resolved only in
    // the second pass.
    std::vector<const Object*> roots_;
};

// [SECTION] field values

class JsonFieldSource final : public FieldSource {
  public:
    // Presents one JSON value to a field's reader as a FieldSource. Reader and value are held by
    // reference and must outlive this source; the two strings serve the error messages.
    JsonFieldSource(const Reader& reader, const Json& value, std::string object_path, std::string field)
        : reader_(reader), value_(value), object_path_(std::move(object_path)), field_(std::move(field)) {}

    [[noreturn]] void fail(std::string_view what) override {
        reader_.fail(object_path_, "field \"" + field_ + "\": " + std::string(what));
    }

    bool read_bool() override {
        if (!value_.is_boolean()) expected("true or false");
        return value_.get<bool>();
    }
    double read_number() override {
        if (!value_.is_number()) expected("a number");
        return value_.get<double>();
    }
    std::int64_t read_integer() override {
        // A whole number written as a float is accepted too: 3.0 gives 3, but 2.5 is an error. The
        // bound of 9e15 lies below 2^53, so within it a double holds each whole number exactly and
        // the cast cannot overflow.
        if (value_.is_number_integer()) return value_.get<std::int64_t>();
        if (value_.is_number_float()) {
            const double d = value_.get<double>();
            if (d == std::floor(d) && std::abs(d) < 9e15) return static_cast<std::int64_t>(d);
        }
        expected("a whole number");
    }
    std::string read_string() override {
        if (!value_.is_string()) expected("a text");
        return value_.get<std::string>();
    }
    Vec3 read_vec3() override {
        if (!value_.is_array() || value_.size() != 3 || !all_numbers()) expected("three numbers");
        return {value_[0].get<float>(), value_[1].get<float>(), value_[2].get<float>()};
    }
    Color read_color() override {
        if (value_.is_string()) return hex_color(value_.get<std::string>());
        if (!value_.is_array() || (value_.size() != 3 && value_.size() != 4) || !all_numbers())
            expected("a colour: [r, g, b, a] from 0 to 1 or \"#rrggbb\" / \"#rrggbbaa\"");
        // Without a fourth number the colour is opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        return {value_[0].get<float>(), value_[1].get<float>(), value_[2].get<float>(),
                value_.size() == 4 ? value_[3].get<float>() : 1.0f};
    }
    Object* read_object() override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string()) expected("an object path (\"/root/child\") or null");
        return object_at(value_.get<std::string>());
    }
    // Returns the first component of the object that accepts() approves, so component order
    // decides between several matches. type_name is used only in messages.
    Component* read_component(const std::function<bool(const Component&)>& accepts,
                              std::string_view type_name) override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string())
            expected("the path of an object with a " + std::string(type_name) + " (\"/root/child\") or null");
        Object* o = object_at(value_.get<std::string>());
        for (const auto& c : o->components())
            if (accepts(*c)) return c.get();
        fail("the object \"" + value_.get<std::string>() + "\" has no " + std::string(type_name) +
             " component");
    }
    TextureRef read_texture() override { return asset(&load_texture, "texture"); }
    AudioClipRef read_audio_clip() override { return asset(&load_audio_clip, "audio clip"); }
    FontRef read_font() override { return asset(&load_font, "font"); }
    MeshRef read_mesh() override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string()) expected("a built-in mesh name (card, quad, cube)");
        // The exception knows only the mesh name; passing it through fail() adds the file, object
        // and field.
        try {
            return builtin_mesh_or_throw(value_.get<std::string>());
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
    MaterialRef read_material() override {
        if (value_.is_null()) return nullptr;
        if (!value_.is_object()) expected("a material {\"name\", \"texture\", \"color\", \"shader\"}");
        // Each field gets a material of its own, even when two fields hold equal JSON. Keys left
        // out keep the defaults of Material.
        auto m = std::make_shared<Material>();
        for (const auto& [k, v] : value_.items()) {
            // The longer field name makes a nested error point at the exact key, as in
            // "Type.field.color".
            JsonFieldSource part(reader_, v, object_path_, field_ + "." + k);
            if (k == "name")
                m->name = part.read_string();
            else if (k == "shader")
                m->shader = part.read_string();
            else if (k == "texture")
                m->texture = part.read_texture();
            else if (k == "color")
                m->color = part.read_color();
            else
                fail("unknown material key \"" + k + "\" (known: name, texture, color, shader)");
        }
        return m;
    }
    std::size_t array_size() override {
        if (!value_.is_array()) expected("an array");
        return value_.size();
    }
    // The returned reference lives as long as this source. elements_ holds pointers, so growing
    // the vector does not move elements handed out earlier. at() throws for an index out of range.
    FieldSource& element(std::size_t index) override {
        elements_.push_back(std::make_unique<JsonFieldSource>(reader_, value_.at(index), object_path_,
                                                              field_ + "[" + std::to_string(index) + "]"));
        return *elements_.back();
    }

  private:
    [[noreturn]] void expected(const std::string& what) {
        fail("expected " + what + ", got " + shown(value_));
    }

    // True for an empty array, so callers check the size first.
    bool all_numbers() const {
        for (const Json& e : value_)
            if (!e.is_number()) return false;
        return true;
    }

    // Reads two digits per channel, from positions 1, 3, 5 and, in the long form, 7. "#ff8000"
    // gives 255/255 = 1, 128/255 = about 0.502, 0 and an alpha of 1.
    Color hex_color(const std::string& s) {
        auto hex = [&](std::size_t i) -> float {
            const std::string byte = s.substr(i, 2);
            // Checked before std::stoi, which would accept a sign or a leading space and stop
            // quietly at the first bad character.
            if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                expected("a colour \"#rrggbb[aa]\"");
            return static_cast<float>(std::stoi(byte, nullptr, 16)) / 255.0f;
        };
        // The length must be settled before s[0] and the fixed positions are read.
        if (s.size() != 7 && s.size() != 9) expected("a colour \"#rrggbb[aa]\"");
        if (s[0] != '#') expected("a colour \"#rrggbb[aa]\"");
        return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }

    // Splits the path at its second slash: "/root/a/b" gives the root name "root" and the rest
    // "a/b", while "/root" gives an empty rest.
    Object* object_at(const std::string& path) {
        if (path.empty() || path[0] != '/')
            fail("object paths are absolute within the file (\"/root/child\"), got \"" + path + "\"");
        const std::string_view rest = std::string_view(path).substr(1);
        const std::size_t slash = rest.find('/');
        const std::string_view root_name = rest.substr(0, slash);
        const std::string_view below =
            slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Root names may repeat. If the first root of that name lacks the path, the next one is
        // tried.
        for (const Object* r : reader_.roots())
            if (r->name() == root_name)
                if (Object* o = r->find_path(below)) return o;
        fail("no object at \"" + path + "\" in this file");
    }

    // Shared by textures, audio clips and fonts; null JSON means no asset. The path check runs
    // first, its result discarded, because a failed load gives just a null reference without a
    // reason.
    template <class Ref>
    Ref asset(Ref (*load)(std::string_view), const char* kind) {
        if (value_.is_null()) return nullptr;
        if (!value_.is_string()) expected(std::string("the path of a ") + kind + " under assets/");
        const std::string path = value_.get<std::string>();
        try {  // rejects paths outside assets/ with a clear reason
            (void)(std::string_view(kind) == "font" ? font_file(path) : asset_file(path, kind));
        } catch (const std::exception& e) {
            fail(e.what());
        }
        Ref r = load(path);
        if (!r)
            fail(std::string("cannot load the ") + kind + " \"" + path + "\" (the reason is logged above)");
        return r;
    }

    static MeshRef builtin_mesh_or_throw(const std::string& name) {
        MeshRef m = builtin_mesh(name);
        if (!m) throw SceneFileError("no built-in mesh \"" + name + "\" (card, quad, cube)");
        return m;
    }

    const Reader& reader_;
    const Json& value_;
    std::string object_path_;
    std::string field_;
    std::vector<std::unique_ptr<JsonFieldSource>> elements_;
};

void Reader::read_fields(const std::vector<const Object*>& roots) {
    // Must come before the loop, as object_at() searches these roots while the fields are read.
    roots_ = roots;
    for (const PendingComponent& p : pending_) {
        const TypeInfo& type = p.component->type();
        for (const auto& [key, value] : p.values->items()) {
            // add_components() has already dealt with these two.
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = type.field(key);
            if (!f) {
                std::string known;
                for (const FieldInfo& fi : type.fields) known += (known.empty() ? "" : ", ") + fi.name;
                fail(p.object_path, "field \"" + type.name + "." + key + "\": " + type.name +
                                        " has no such field (" +
                                        (known.empty() ? "it has no fields" : "its fields: " + known) + ")");
            }
            // Lives for this one read, and the element sources made from it end with it, so a
            // field reader must not keep a reference to either.
            JsonFieldSource source(*this, value, p.object_path, type.name + "." + key);
            f->read(*p.component, source);
        }
    }
}

std::vector<const Object*> raw(const std::vector<std::unique_ptr<Object>>& v) {
    std::vector<const Object*> out;
    for (const auto& o : v) out.push_back(o.get());
    return out;
}

}  // namespace

std::vector<std::unique_ptr<Object>> load_scene_file(const std::filesystem::path& file) {
    Reader reader(file);
    const Json& objects = reader.top("objects");
    if (!objects.is_array()) reader.fail("", "\"objects\": expected an array, got " + shown(objects));
    std::vector<std::unique_ptr<Object>> roots;
    // An empty array is valid and gives no roots.
    for (const Json& o : objects) roots.push_back(reader.build(o, ""));
    // Runs once all roots exist, so a field in the first root can refer to an object in the last.
    reader.read_fields(raw(roots));
    return roots;
}

std::unique_ptr<Object> load_template_file(const std::filesystem::path& file) {
    Reader reader(file);
    std::vector<std::unique_ptr<Object>> roots;
    // Held in a vector of one, so that read_fields() and its path lookup work as for a scene.
    roots.push_back(reader.build(reader.top("object"), ""));
    reader.read_fields(raw(roots));
    return std::move(roots.front());
}

}  // namespace engine::detail
