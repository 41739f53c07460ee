#include "game/scene/KitSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"
#include "engine/storage/FileUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHit.h"
#include "game/core/effects/ParticleDestroyWithDelay.h"
#include "game/core/effects/RewardCountTextEffect.h"
#include "game/core/effects/UIParticleEffectsManager.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/pools/ObjectPooling.h"

#include <map>
#include <string>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// --- scene data -------------------------------------------------------------

struct ParticleData {
    float duration = 1.0f;
    float startLifetime = 1.0f;
    int burstCount = 0;
    float rateOverTime = 0.0f;
    bool looping = false;
    bool playOnAwake = true;

    ENGINE_FIELDS(ParticleData, duration, startLifetime, burstCount, rateOverTime, looping, playOnAwake)
};

struct PoolTemplateData {
    std::string name;
    // "label": a floating world-space text; "burst": a particle burst; "item": a stackable item.
    std::string kind;
    std::vector<float> size;
    float fontSize = 3.0f;
    ParticleData particles;
    // Above 0: the object destroys itself this long after StopParticle.
    float delayTime = 0.0f;

    ENGINE_FIELDS(PoolTemplateData, name, kind, size, fontSize, particles, delayTime)
};

struct RingPoolData {
    std::string tag;
    std::string prefab;
    std::int32_t size = 0;

    ENGINE_FIELDS(RingPoolData, tag, prefab, size)
};

struct GenericPoolData {
    std::int32_t poolType = 0;
    std::string prefab;

    ENGINE_FIELDS(GenericPoolData, poolType, prefab)
};

struct PoolsSection {
    std::vector<PoolTemplateData> templates;
    std::vector<RingPoolData> ringPools;
    std::vector<GenericPoolData> genericPools;

    ENGINE_FIELDS(PoolsSection, templates, ringPools, genericPools)
};

struct EffectData {
    std::vector<float> anchoredPosition;
    std::vector<float> size;
    ParticleData particles;

    ENGINE_FIELDS(EffectData, anchoredPosition, size, particles)
};

struct EffectsSection {
    int sortingOrder = 0;
    EffectData cashEffect;
    EffectData gemsEffect;
    EffectData chefsHatEffect;
    EffectData confettiBurst;
    EffectData upgradeProgressBarEffect;
    EffectData fullScreenConfetti;
    EffectData cashBurstEffect;
    EffectData rewardCountText;
    float rewardCountTextFontSize = 60.0f;

    ENGINE_FIELDS(EffectsSection, sortingOrder, cashEffect, gemsEffect, chefsHatEffect, confettiBurst,
                  upgradeProgressBarEffect, fullScreenConfetti, cashBurstEffect, rewardCountText,
                  rewardCountTextFontSize)
};

// --- helpers ------------------------------------------------------------------

Vector2 ToVector2(const std::vector<float>& v, Vector2 fallback) {
    return v.size() == 2 ? Vector2{v[0], v[1]} : fallback;
}
Vector3 ToVector3(const std::vector<float>& v, Vector3 fallback) {
    return v.size() == 3 ? Vector3{v[0], v[1], v[2]} : fallback;
}

Engine::ParticleSettings ToSettings(const ParticleData& data) {
    Engine::ParticleSettings settings;
    settings.duration = data.duration;
    settings.startLifetime = data.startLifetime;
    settings.burstCount = data.burstCount;
    settings.rateOverTime = data.rateOverTime;
    settings.looping = data.looping;
    return settings;
}

Engine::ParticleSystem& AddParticles(GameObject& object, const ParticleData& data) {
    auto& particles = object.AddComponent<Engine::ParticleSystem>(ToSettings(data));
    particles.SetPlayOnAwake(data.playOnAwake);
    return particles;
}

// Reads one section into its record; false (reported) when missing or broken.
template <class T>
bool ReadSection(const Engine::Json::Tree& scene, const char* key, T& section) {
    if (!scene.contains(key)) {
        Engine::Log::Error(std::string("Scene data has no ") + key + " section; it is left out");
        return false;
    }
    if (auto read = Engine::Json::FromTree(scene[key], section); !read) {
        Engine::Log::Error(std::string("Scene section ") + key + " does not read: " + read.error);
        return false;
    }
    return true;
}

// --- pools --------------------------------------------------------------------

GameObject& MakePoolTemplate(Engine::World& world, Engine::Transform& holder, const PoolTemplateData& data) {
    GameObject& object = world.CreateGameObject(data.name, &holder);
    object.SetActive(false);
    if (data.kind == "label") {
        // A small world-space canvas carrying the text.
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(ToVector2(data.size, {4.0f, 2.0f}));
        object.AddComponent<Engine::Canvas>().SetRenderMode(Engine::RenderMode::WorldSpace);
        object.transform().SetLocalPosition(Vector3{});
        GameObject& label = world.CreateGameObject("Text", &object.transform());
        label.SetLayer(Engine::kUiLayer);
        label.AddComponent<Engine::RectTransform>().SetSizeDelta(ToVector2(data.size, {4.0f, 2.0f}));
        auto& text = label.AddComponent<Engine::Text>();
        text.SetFontSize(data.fontSize);
        text.SetRaycastTarget(false);
        object.AddComponent<RewardCountTextEffect>().rewardText = &text;
    } else if (data.kind == "burst") {
        AddParticles(object, data.particles);
    } else if (data.kind == "item") {
        object.AddComponent<Engine::Renderer>().SetLocalBounds(Vector3{}, ToVector3(data.size, Vector3::one()));
    } else {
        Engine::Log::Error("Pool template " + data.name + " has an unknown kind '" + data.kind + "'");
    }
    if (data.delayTime > 0.0f) object.AddComponent<ParticleDestroyWithDelay>().delayTime = data.delayTime;
    return object;
}

void BuildPools(Engine::Scene& scene, const PoolsSection& data) {
    Engine::World& world = scene.world();
    GameObject& holder = scene.CreateGameObject("PoolTemplates");
    holder.SetActive(false);
    std::map<std::string, GameObject*> templates;
    for (const PoolTemplateData& entry : data.templates) {
        templates[entry.name] = &MakePoolTemplate(world, holder.transform(), entry);
    }
    auto find = [&](const std::string& name, const std::string& user) -> GameObject* {
        auto found = templates.find(name);
        if (found != templates.end()) return found->second;
        Engine::Log::Error("Pool " + user + " names the missing template " + name);
        return nullptr;
    };

    GameObject& ring = scene.CreateGameObject("ObjectPooling");
    auto& pooling = ring.AddComponent<ObjectPooling>();
    for (const RingPoolData& entry : data.ringPools) {
        pooling.pools.push_back({entry.tag, find(entry.prefab, entry.tag), entry.size});
    }

    GameObject& generic = scene.CreateGameObject("GenericObjectPooling");
    auto& borrowed = generic.AddComponent<GenericObjectPooling>();
    for (const GenericPoolData& entry : data.genericPools) {
        if (entry.poolType < 0 || entry.poolType >= PoolTypeCount) {
            Engine::Log::Error("Generic pool with the unknown pool type " + std::to_string(entry.poolType));
            continue;
        }
        GenericObjectPooling::PoolData pool;
        pool.prefab = find(entry.prefab, "type " + std::to_string(entry.poolType));
        pool.poolType = static_cast<PoolType>(entry.poolType);
        borrowed.allPoolsData.push_back(pool);
    }
}

// --- effects ------------------------------------------------------------------

Engine::RectTransform& MakeEffect(Engine::World& world, Engine::Transform& parent, const char* name,
                                  const EffectData& data) {
    GameObject& object = world.CreateGameObject(name, &parent);
    object.SetLayer(Engine::kUiLayer);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(ToVector2(data.size, {100.0f, 100.0f}));
    rect.SetAnchoredPosition(ToVector2(data.anchoredPosition, {}));
    AddParticles(object, data.particles);
    // Bursts wait, hidden, for their first restart.
    object.SetActive(false);
    return rect;
}

void BuildEffects(Engine::Scene& scene, const EffectsSection& data) {
    Engine::World& world = scene.world();
    GameObject& root = scene.CreateGameObject("EffectsCanvas");
    root.SetLayer(Engine::kUiLayer);
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(data.sortingOrder);
    canvas.FitScreen(world.GetSystem<Engine::EventSystem>().screenSize());
    GameObject& safe = world.CreateGameObject("SafeArea", &root.transform());
    safe.SetLayer(Engine::kUiLayer);
    auto& safeRect = safe.AddComponent<Engine::RectTransform>();
    safeRect.SetAnchorMin({0.0f, 0.0f});
    safeRect.SetAnchorMax({1.0f, 1.0f});
    safeRect.SetSizeDelta({0.0f, 0.0f});
    safe.AddComponent<Engine::SafeArea>();

    GameObject& managerObject = scene.CreateGameObject("UIParticleEffectsManager");
    auto& effects = managerObject.AddComponent<UIParticleEffectsManager>();
    Engine::Transform& layer = safe.transform();
    effects.cashEffect = &MakeEffect(world, layer, "CashEffect", data.cashEffect);
    effects.gemsEffect = &MakeEffect(world, layer, "GemsEffect", data.gemsEffect);
    effects.chefsHatEffect = &MakeEffect(world, layer, "ChefsHatEffect", data.chefsHatEffect);
    effects.confettiBurst = &MakeEffect(world, layer, "ConfettiBurst", data.confettiBurst);
    effects.fullScreenConfetti =
        MakeEffect(world, layer, "FullScreenConfetti", data.fullScreenConfetti).GetComponent<Engine::ParticleSystem>();
    // The hold-to-buy effects stay on and are played and stopped by code.
    Engine::RectTransform& sparkle = MakeEffect(world, layer, "UpgradeProgressBarEffect", data.upgradeProgressBarEffect);
    sparkle.gameObject().SetActive(true);
    effects.upgradeProgressBarEffect = sparkle.GetComponent<Engine::ParticleSystem>();
    Engine::RectTransform& cashBurst = MakeEffect(world, layer, "CashBurstEffect", data.cashBurstEffect);
    cashBurst.gameObject().SetActive(true);
    effects.cashBurstEffect = cashBurst.GetComponent<Engine::ParticleSystem>();

    GameObject& label = world.CreateGameObject("RewardCountText", &layer);
    label.SetLayer(Engine::kUiLayer);
    auto& labelRect = label.AddComponent<Engine::RectTransform>();
    labelRect.SetSizeDelta(ToVector2(data.rewardCountText.size, {600.0f, 300.0f}));
    auto& text = label.AddComponent<Engine::Text>();
    text.SetFontSize(data.rewardCountTextFontSize);
    text.SetRaycastTarget(false);
    label.SetActive(false);
    effects.rewardCountText = &text;
    effects.rewardCountTextRT = &labelRect;
}

}  // namespace

void KitSceneBuilder::Build(Engine::Scene& scene, const std::filesystem::path& sceneFile) {
    auto file = Engine::FileUtility::ReadText(sceneFile);
    Engine::Json::Tree tree;
    if (!file) {
        Engine::Log::Error("Kit: cannot read scene data " + sceneFile.string());
        return;
    }
    if (auto parsed = Engine::Json::Parse(file.value, tree); !parsed || !tree.is_object()) {
        Engine::Log::Error("Kit: scene data is not a JSON object: " + parsed.error);
        return;
    }
    if (PoolsSection pools; ReadSection(tree, "pools", pools)) BuildPools(scene, pools);
    if (EffectsSection effects; ReadSection(tree, "effects", effects)) BuildEffects(scene, effects);
}

}  // namespace Game
