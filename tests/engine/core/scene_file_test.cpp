// The scene-file reader on real files: every kind of field, templates, and a table of bad files
// whose errors must name the file, the object and the field.
#include "engine/core/scene_file.h"

#include <filesystem>

#include "core_test_support.h"
#include "engine/core/assets_internal.h"
#include "platform/paths.h"

namespace core_test {
namespace {

using engine::Vec3;

// Loads scenes, templates and fonts from fixture files and compares the built objects, or the
// error text, with what the files should give. The fixture adds nothing of its own: the engine,
// the fixture folder, the event list and the log come from CoreTest. Bad scene files are passed
// straight to load_scene_file, so that the SceneFileError can be caught and read; good ones go
// through load_scene_now or load_template and are inspected afterwards. A missing scene throws,
// while a missing template gives null and a log line.
class SceneFileTest : public CoreTest {};

TEST_F(SceneFileTest, ReadsTransformsTagsActiveFlagsAndEveryKindOfField) {
    engine().load_scene_now("fields");
    engine::Object* root = engine::find_object("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "thing");
    EXPECT_EQ(root->local_position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(root->local_euler(), (Vec3{0, 90, 0}));
    EXPECT_EQ(root->local_scale(), (Vec3{2, 2, 2}));
    // Path lookup must reach inactive objects: child is switched off in the file, and the
    // grandchild below it is found by path further down as well.
    EXPECT_FALSE(engine::find_object_by_path("/root/child")->active_self());

    const auto* h = root->get_component<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->ratio, 0.25f);
    EXPECT_EQ(h->mode, Mode::escaping);
    EXPECT_EQ(h->text, "데이터 좋음");
    EXPECT_EQ(h->vec, (Vec3{1.5f, -2, 3}));
    // The comparison is exact, so the reader's alpha must be the very float that 128 / 255.0f
    // gives, about 0.502.
    EXPECT_EQ(h->color, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(h->target, engine::find_object_by_path("/root/child/grandchild"));
    EXPECT_EQ(h->recorder, engine::find_object_by_path("/root/child")->get_component<Recorder>());
    // A null in the list keeps its place instead of being dropped, so later entries hold their
    // index. An object may also refer to itself, as root does here.
    EXPECT_EQ(h->list, (std::vector<engine::Object*>{root, nullptr, engine::find_object("other")}));
    ASSERT_NE(h->mesh, nullptr);
    EXPECT_EQ(h->mesh->name, "card");
    // The size is asserted before the indexing below, as an index past the end of the vector would
    // be undefined behaviour.
    ASSERT_EQ(h->materials.size(), 2u);
    EXPECT_EQ(h->materials[0]->name, "바보");
    EXPECT_EQ(h->materials[0]->texture->path, "textures/blue.png");
    EXPECT_EQ(h->materials[0]->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(h->materials[1]->texture, nullptr);
}

TEST_F(SceneFileTest, BadFilesAreReportedWithTheirFileObjectAndField) {
    struct Case {
        const char* file;
        const char* message;
    };
    // Messages are matched as substrings, so a row may give only the part it is about. The row for
    // unknown_field stops after "count" and so stays true when Holder gains fields after that one.
    const Case cases[] = {
        {"not_json", "bad/not_json.json: not valid JSON: line 3, column 3, at objects[1]: syntax error"},
        {"huge_number",
         "bad/huge_number.json: not valid JSON: line 3, column 22, at objects[0].position[0]: "
         "number overflow parsing '1e400'"},
        {"unknown_top_key", "bad/unknown_top_key.json: unknown key \"extra\" at the top"},
        {"unknown_key", "bad/unknown_key.json: object \"/root\": unknown key \"positon\""},
        {"no_name", "bad/no_name.json: an object needs a \"name\""},
        {"bad_position", "object \"/root\": key \"position\": expected three numbers, got \"x\""},
        {"unknown_type", "object \"/root/child\": component 1: unknown component type \"NoSuch\""},
        {"unknown_field",
         "object \"/root\": field \"Holder.nope\": Holder has no such field (its fields: flag, count"},
        {"bad_enabled", "object \"/root\": field \"Holder.enabled\": expected true or false, got \"yes\""},
        {"bad_vector", "object \"/root\": field \"Holder.vec\": expected three numbers, got \"12, x\""},
        {"fraction_for_integer", "field \"Holder.count\": expected a whole number, got 1.5"},
        {"bad_color", "field \"Holder.color\": expected a colour"},
        {"bad_reference", "field \"Holder.target\": no object at \"/root/missing\" in this file"},
        {"relative_reference", "field \"Holder.target\": object paths are absolute within the file"},
        {"missing_component", "field \"Holder.recorder\": the object \"/root\" has no Recorder component"},
        {"bad_list_element",
         "field \"Holder.list[1]\": expected an object path (\"/root/child\") or null, got 3"},
        {"bad_material", "field \"Holder.materials[0]\": unknown material key \"colour\""},
        {"missing_texture", "field \"Holder.texture\": cannot load the texture \"textures/none.png\""},
        {"path_outside_assets",
         "field \"Holder.texture\": texture \"../secret.png\": not a path inside assets/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Only a SceneFileError is caught: any other exception leaves the loop and fails the test.
        // A load that succeeds reaches ADD_FAILURE, which records the failure and lets the next
        // row run.
        try {
            (void)engine::detail::load_scene_file(fixtures() / "bad" / (std::string(c.file) + ".json"));
            ADD_FAILURE() << "no error";
        } catch (const engine::detail::SceneFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the path written from assets/, also for rows whose fragment leaves the
            // file out.
            EXPECT_EQ(std::string(e.what()).rfind("assets/bad/" + std::string(c.file) + ".json: ", 0), 0u)
                << e.what();
        }
    }
}

TEST_F(SceneFileTest, ObjectsNestedTooDeeplyAreAnErrorNotACrash) {
    const test_support::TempDir dir;
    std::string children;
    // Each round opens an object and the array inside it, two levels, so the file is some 400,000
    // levels deep against the limit of 256. The closing loop runs equally often, which leaves the
    // depth as the only thing wrong with the JSON.
    for (int i = 0; i < 200'000; ++i) children += R"({"name":"a","children":[)";
    children += R"({"name":"leaf"})";
    for (int i = 0; i < 200'000; ++i) children += "]}";
    const auto file = dir.write("deep.json", R"({"objects":[)" + children + "]}");
    try {
        (void)engine::detail::load_scene_file(file);
        ADD_FAILURE() << "no error";
    } catch (const engine::detail::SceneFileError& e) {
        // The whole text is compared: the path to the error must be cut in the middle, with three
        // steps kept at each end, or the message would list over a hundred of them. The file is
        // named by the path passed in, with no assets/ prefix.
        EXPECT_EQ(std::string(e.what()),
                  file.string() +
                      ": not valid JSON: at objects[0].children[0].children[0]"
                      "...children[0].children[0].children[0]: nesting deeper than 256 levels "
                      "of arrays and objects");
    }
}

TEST_F(SceneFileTest, AFontIsASystemFontsFileNameAPathUnderAssetsOrAnAbsolutePath) {
    namespace fs = std::filesystem;
    // A bare file name is looked up in the system font folder, which must hold this font on the
    // machine that runs the test; a name with a folder in it is taken relative to assets.
    const fs::path system = engine::detail::font_file("NanumGothic.ttf");
    EXPECT_TRUE(system.is_absolute()) << system;
    EXPECT_EQ(system.filename(), "NanumGothic.ttf");
    EXPECT_TRUE(fs::is_regular_file(system)) << system << ": the build's font folder (fonts-nanum)";
    EXPECT_EQ(engine::detail::font_file("/srv/fonts/Own.ttf"), fs::path("/srv/fonts/Own.ttf"));
    EXPECT_EQ(engine::detail::font_file("fonts/Own.ttf"), engine::assets_dir() / "fonts/Own.ttf");
    // The last name starts inside assets but climbs out: fonts/.. is back at assets and the second
    // .. goes above it, so a look at the beginning of the path alone would miss it.
    for (const char* outside : {"", "../Own.ttf", "fonts/../../Own.ttf"})
        EXPECT_THROW((void)engine::detail::font_file(outside), engine::detail::AssetError) << outside;
}

TEST_F(SceneFileTest, AMissingSceneFileIsNamed) {
    EXPECT_THROW(engine().load_scene_now("no_such_scene"), engine::detail::SceneFileError);
}

TEST_F(SceneFileTest, TemplatesLoadOnceAndCopyIntoTheScene) {
    const engine::Object* t = engine::load_template("card_template");
    ASSERT_NE(t, nullptr);
    // The second call must give the same object rather than read the file into a new one.
    EXPECT_EQ(engine::load_template("card_template"), t);
    EXPECT_EQ(t->scene(), nullptr) << "a template is never part of a scene";
    EXPECT_TRUE(events().empty()) << "templates get no hooks";

    engine::Object* copy = engine::instantiate(*t);
    EXPECT_EQ(copy->tag(), "card");
    EXPECT_EQ(copy->local_scale(), (Vec3{1, 1, 1.5f}));
    // References inside a template have to be redirected to the copy: target must be the copy's
    // own child, since a plain member copy would still point into the template.
    EXPECT_EQ(copy->get_component<Holder>()->target, copy->child(0));
    // The created hook runs inside instantiate, with no frame stepped, and for the copy alone.
    EXPECT_EQ(events(), (std::vector<std::string>{"face:created"}));
    EXPECT_EQ(engine::find_objects_with_tag("card"), std::vector<engine::Object*>{copy});
}

TEST_F(SceneFileTest, AllTemplatesOfAFolderComeInFileNameOrder) {
    std::vector<std::string> names;
    for (const engine::Object* t : engine::load_all_templates("deck")) names.push_back(t->name());
    // Directory iteration in the standard library has no set order, so the loader has to sort for
    // this list to hold on every machine.
    EXPECT_EQ(names, (std::vector<std::string>{"a_first", "b_second", "c_third"}));
    // A folder that does not exist counts as an empty one instead of an error.
    EXPECT_TRUE(engine::load_all_templates("no_such_folder").empty());
}

TEST_F(SceneFileTest, AMissingTemplateIsLoggedAndGivesNothing) {
    EXPECT_EQ(engine::load_template("nothing_here"), nullptr);
    // The log line shows how a template name becomes a file: assets/resources/, the name, then
    // .json.
    EXPECT_TRUE(
        logged("load_template(\"nothing_here\"): assets/resources/nothing_here.json: cannot read the file"))
        << log_text();
}

}  // namespace
}  // namespace core_test
