/*
 * Puts words on buttons from a JSON table and checks that the table and the scenes agree.
 * parse_button_labels reads the table, and label_buttons walks the current world and adds a text
 * child where a pressed widget has none. For the check, each scene is built in a scratch process,
 * its buttons are collected and label_fault compares the two sides. The object name is the one key
 * throughout, so buttons of the same name in different scenes share their words.
 */
#include "content/scenes/Labels.h"

#include "content/scenes/SceneKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/io/JsonDocument.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/vehicle/CarControlButton.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace content {

namespace {

using engine::GameObject;

// The child that carries a button's words from the table, told apart from texts a builder gave it.
constexpr std::string_view words_child = "words";
constexpr int words_size = 20;

// A widget the player presses: a button, or a driving control held down.
bool is_pressed_widget(const GameObject& object) {
    return object.GetComponent<engine::Button>() != nullptr ||
           object.GetComponent<platform::CarControlButton>() != nullptr;
}

// Looks at direct children, not at the object itself or deeper ones. A child named "words" is
// passed over, so a button that label_one has already served still counts as needing words.
bool has_text_of_its_own(const GameObject& object) {
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        if (child.GetComponent<engine::Text>() != nullptr && child.name() != words_child) {
            return true;
        }
    }
    return false;
}

// Unlike has_text_of_its_own, this counts the "words" child too. That is what keeps a second run
// of label_buttons from adding a second text.
bool is_labelled(const GameObject& object) {
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (t.GetChild(i)->gameObject().GetComponent<engine::Text>() != nullptr) {
            return true;
        }
    }
    return false;
}

// Collects the names from the object up to its root, then joins them in reverse: Play under menu
// under Canvas gives "Canvas/menu/Play". A root object gives its bare name, with no slash.
std::string path_of(const GameObject& object) {
    std::vector<const GameObject*> chain{&object};
    for (const engine::Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        chain.push_back(&up->gameObject());
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += (*it)->name();
        path += it + 1 != chain.rend() ? "/" : "";
    }
    return path;
}

// Carries the table through the visitor's untyped context. It borrows the table, which must
// outlive the walk.
struct Labelling {
    const ButtonLabels* labels;
};

bool label_one(GameObject& object, void* context) {
    const ButtonLabels& labels = *static_cast<Labelling*>(context)->labels;
    if (!is_pressed_widget(object) || is_labelled(object)) {
        return false;
    }
    const auto word = labels.words.find(object.name());
    if (word == labels.words.end()) {
        // A missing word is logged with the button's full path and the button stays blank; the
        // menu still comes up.
        engine::Debug::LogError("No words for the button " + path_of(object) + " in " +
                                std::string(labels_file));
        return false;
    }
    make_label(std::string(words_child), object, word->second, {0, 0}, {1, 1}, words_size);
    return false;
}

// The context must be a vector of UnlabelledButton. Buttons with the same name are added
// separately, each with its own place, so a fault can point at a particular one.
bool collect_one(GameObject& object, void* context) {
    if (is_pressed_widget(object) && !has_text_of_its_own(object)) {
        static_cast<std::vector<UnlabelledButton>*>(context)->push_back(
            {object.name(), engine::SceneManager::GetActiveScene().name() + ": " + path_of(object)});
    }
    return false;
}

} // namespace

engine::Result<ButtonLabels> parse_button_labels(std::string_view json_text) {
    const engine::JsonDocument doc = engine::JsonDocument::parse(json_text, std::string(labels_file));
    const engine::JsonNode root = doc.root();
    ButtonLabels labels;
    if (root.object({"buttons"})) {
        const engine::JsonNode buttons = root.required("buttons");
        if (buttons.object()) {
            for (const auto& [name, node] : buttons.members()) {
                std::string word;
                node.get(word);
                // The check for an earlier failure keeps an entry that could not be read as text
                // from being reported again as empty.
                if (!node.failed() && word.empty()) {
                    node.fail("expected the words a player reads, got an empty text");
                }
                // emplace keeps the first entry if a name comes twice.
                labels.words.emplace(name, std::move(word));
            }
        }
    }
    return doc.result(std::move(labels));
}

void label_buttons(const ButtonLabels& labels) {
    Labelling labelling{&labels};
    engine::Process::current().world().visit_all(label_one, &labelling);
}

std::vector<UnlabelledButton> buttons_needing_words() {
    std::vector<UnlabelledButton> found;
    engine::Process::current().world().visit_all(collect_one, &found);
    return found;
}

// Checks both directions and stops at the first fault. With Play and Exit built and words for Play
// and Quit, it reports Exit; once Exit has words, it reports Quit. Buttons are checked in the
// order they were built, table entries in name order.
std::optional<engine::Error> label_fault(const ButtonLabels& labels,
                                         const std::vector<UnlabelledButton>& built) {
    std::set<std::string, std::less<>> names;
    for (const UnlabelledButton& button : built) {
        if (!labels.words.contains(button.name)) {
            return engine::Error{std::string(labels_file) + ": /buttons: no words for the button \"" +
                                 button.name + "\" (" + button.where + ")"};
        }
        names.insert(button.name);
    }
    for (const auto& entry : labels.words) {
        if (!names.contains(entry.first)) {
            return engine::Error{std::string(labels_file) + ": /buttons/" + entry.first +
                                 ": names no button that a scene builds"};
        }
    }
    return std::nullopt;
}

std::optional<engine::Error> check_labels_against_scenes(const ButtonLabels& labels,
                                                         const engine::BuildList& scenes) {
    // mkdtemp overwrites the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-labels-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return engine::Error{std::string(labels_file) + ": no scratch folder to build the scenes in"};
    }
    std::vector<UnlabelledButton> built;
    {
        // The scratch process lives in this inner block so that it is gone before its data folder
        // is deleted below.
        engine::ProcessOptions options;
        options.data_dir = pattern;
        options.scenes = scenes;
        engine::Process scratch(options);
        for (int index = 0; index < scenes.size(); ++index) {
            engine::SceneManager::LoadScene(index);
            // One step after the load, before the world is read for its buttons.
            scratch.step();
            std::vector<UnlabelledButton> here = buttons_needing_words();
            built.insert(built.end(), here.begin(), here.end());
        }
    }
    // A failed clean-up is ignored, as it says nothing about the labels.
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return label_fault(labels, built);
}

} // namespace content
