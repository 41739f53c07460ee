/*
 * Turns the ratings data into a manager object, a HUD label and a fading panel with a column of
 * review rows. Build reads and checks the data before it creates anything, copies the texts and
 * limits into the manager, then makes the panel and lets BuildRatingRows fill it. The manager ends
 * up holding references to the labels and rows it has to write to, so it needs no lookup by name.
 * The buttons are wired last, because their handlers need both the fader and the manager.
 */
#include "game/core/GlobalVariablesContainer.h"
#include "game/scene/RatingsSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/customers/CustomerRatingUi.h"
#include "game/customers/RatingSystemManager.h"
#include "game/scene/SceneDataFile.h"
#include "game/scene/SceneWidgets.h"

#include <string>
#include <vector>

namespace Game {
namespace {

// Describes one row, one text and one star as patterns; BuildRatingRows repeats them by the steps.
// Text and stars are children of their row, so their positions go with it.
struct RatingRowsData {
    // The first row; the others follow `rowStep` lower.
    SceneWidget row;
    SceneWidget text;
    // The first star; the others follow `starStep` to the right.
    SceneWidget star;
    float rowStep = 0.0f;
    float starStep = 0.0f;
    // Zero or a negative number gives a panel without rows, since the loop never starts.
    std::int32_t count = 0;
    ENGINE_FIELDS(RatingRowsData, row, text, star, rowStep, starStep, count)
};

struct RatingsData {
    std::vector<std::string> customerNames;
    std::vector<std::string> cutomerGoodReview;
    std::vector<std::string> customerAverageReview;
    std::vector<std::string> customerBadReview;
    float RatingThreshold = 4.5f;
    float TimerDuration = 600.0f;
    SceneWidget hudRatingText;
    SceneWidget panel;
    SceneWidget title;
    SceneWidget panelRatingText;
    SceneWidget closeButton;
    RatingRowsData rows;
    ENGINE_FIELDS(RatingsData, customerNames, cutomerGoodReview, customerAverageReview, customerBadReview,
                  RatingThreshold, TimerDuration, hudRatingText, panel, title, panelRatingText, closeButton, rows)
};

// Mirrors the nesting of the data: Build reads the section "customers" and takes just its ratings
// part from here.
struct CustomersRatingsPart {
    RatingsData ratings;
    ENGINE_FIELDS(CustomersRatingsPart, ratings)
};

// Rows are made top to bottom and enter the manager's list in that order, so list index i is the
// object "Review" + i. With a rowStep of 120, row 2 sits 240 below row 0.
void BuildRatingRows(Engine::Transform& panel, const RatingRowsData& data, RatingSystemManager& manager) {
    for (std::int32_t i = 0; i < data.count; ++i) {
        // A fresh copy on each pass keeps the offset counted from the first row; changing one
        // shared widget would add the steps up.
        SceneWidget rowWidget = data.row;
        rowWidget.name = "Review" + std::to_string(i);
        rowWidget.position.y -= data.rowStep * static_cast<float>(i);
        Engine::RectTransform& rect = SceneWidgets::Rect(panel, rowWidget);
        auto& row = rect.gameObject().AddComponent<CustomerRatingUi>();
        row.customerNameAndReviewText = SceneWidgets::Label(rect.transform(), data.text);
        // The number of stars comes from the manager's constant and not from the data. With a
        // starStep of 40, star 3 stands 120 to the right of star 0.
        for (std::int32_t s = 0; s < RatingSystemManager::MaxStars; ++s) {
            SceneWidget star = data.star;
            star.name = "Star" + std::to_string(s);
            star.position.x += data.starStep * static_cast<float>(s);
            Engine::Button& lamp = SceneWidgets::Button(rect.transform(), star);
            // A star is built as a button but only displays the rating, so it must not react to
            // presses.
            lamp.SetInteractable(false);
            row.stars.emplace_back(lamp);
        }
        // Shown once a review fills it.
        rect.gameObject().SetActive(false);
        manager.allCustomerRatingUi.emplace_back(row);
    }
}

}  // namespace

// Both early returns come before the first object is created, so a failed build leaves nothing
// half made in the scene.
void RatingsSceneBuilder::Build(Engine::Scene& scene, Engine::GameObject& hud, const SceneDataFile& file) {
    CustomersRatingsPart part;
    if (!file.ReadSection("customers", part)) return;
    const RatingsData& data = part.ratings;
    // The panel's name doubles as the sign that the ratings data is there at all.
    if (data.panel.name.empty()) {
        Engine::Log::Error("Scene data has no customers.ratings panel; ratings left out");
        return;
    }
    // Too few rows is only worth a warning: the panel is still built with the rows it has. A
    // larger count passes without a message.
    if (data.rows.count < static_cast<std::int32_t>(RatingSystemManager::MaxReviews))
        Engine::Log::Warning("Scene data: the ratings panel has " + std::to_string(data.rows.count) + " review rows, not " +
                             std::to_string(RatingSystemManager::MaxReviews));
    Engine::World& world = scene.world();

    // The manager gets an object of its own, apart from the panel that is shown and hidden.
    auto& manager = scene.CreateGameObject("Ratings").AddComponent<RatingSystemManager>();
    manager.customerNames = data.customerNames;
    manager.cutomerGoodReview = data.cutomerGoodReview;
    manager.customerAverageReview = data.customerAverageReview;
    manager.customerBadReview = data.customerBadReview;
    manager.RatingThreshold = data.RatingThreshold;
    manager.TimerDuration = data.TimerDuration;
    manager.hudRatingText = SceneWidgets::Label(hud.transform(), data.hudRatingText);

    CanvasGroupDoFader& fader = SceneWidgets::FadingPanel(hud.transform(), data.panel);
    Engine::Transform& panel = fader.transform();
    SceneWidgets::Label(panel, data.title);
    manager.panelRatingText = SceneWidgets::Label(panel, data.panelRatingText);
    BuildRatingRows(panel, data.rows, manager);

    // The handlers run long after Build has returned, so they keep a copied Ref and test it at
    // each click.
    Engine::Ref<CanvasGroupDoFader> faderRef(fader);
    Engine::Button& close = SceneWidgets::Button(panel, data.closeButton);
    close.onClick.AddPersistent([faderRef] {
        if (faderRef) faderRef->FadeOutGroup();
    });
    // Closing all panels (a tutorial taking the screen) closes this one too.
    if (auto* globals = world.FindObjectOfType<GlobalVariablesContainer>(true); globals && globals->closePanelsButton)
        globals->closePanelsButton->onClick.AddPersistent([faderRef] {
            // The shared button can be pressed while this panel is hidden; the test keeps a
            // fade-out from starting on an inactive panel.
            if (faderRef && faderRef->gameObject().activeSelf()) faderRef->FadeOutGroup();
        });
    Engine::Ref<RatingSystemManager> managerRef(manager);
    if (Engine::Button* open = SceneWidgets::HudButton(world, RatingSystemManager::HudButtonName)) {
        // Opening shows the reviews so far; a rating while it is open does not.
        open->onClick.AddPersistent([faderRef, managerRef] {
            // Rows are refreshed before the panel becomes active, so it never appears with old
            // reviews. Without the fader there is nothing to open; without the manager the panel
            // still opens, with its rows as they were.
            if (!faderRef) return;
            if (managerRef) managerRef->UpdateAllRatingUi();
            faderRef->gameObject().SetActive(true);
            faderRef->FadeInGroup();
        });
    }
}

}  // namespace Game
