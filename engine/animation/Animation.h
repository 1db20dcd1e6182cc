#pragma once
// Plays named clips on a scene object and its children. The animation module
// samples it every frame after the every-frame calls and routines and before the
// after-frame calls, so LateUpdate code sees this frame's pose.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/animation/AnimationMixer.h"

namespace eng {

class Animation : public Component {
    ENG_OBJECT(Animation, Component)

    std::shared_ptr<AnimationClip> clip;                // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;  // every clip, known by its clip name
    bool playAutomatically = true;                      // the default clip starts when enabled
    WrapMode wrapMode = WrapMode::Default;              // for clips that set none; Default is Once

    // The default clip; false when there is none.
    bool Play();
    // False when no clip has that name (logged once).
    bool Play(const std::string& name);
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    bool Blend(const std::string& name, float targetWeight = 1, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);
    bool IsPlaying(const std::string& name);
    bool isPlaying();
    // The clip's state (time, speed, wrap mode, weight), or null.
    AnimationState* state(const std::string& name);
    AnimationState* operator[](const std::string& name) { return state(name); }
    // Adds a clip under a name of its own (the clip's name when empty).
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name = "");
    void RemoveClip(const std::string& name);
    int GetClipCount();
    // Writes the pose of the present times now, without moving them.
    void Sample();

    void Awake() override;
    void OnEnable() override;
    ~Animation() override;

    // Called by the animation module once per frame.
    void Animate(float dt);
    AnimationMixer& mixer();

private:
    struct Binding {
        Ref<Transform> transform;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        bool bound = false;
        bool reported = false;
        float restScalar = 0;
        Vector3 restVector{0};
        Quaternion restRotation{1, 0, 0, 0};
    };
    void Sync();
    bool Bind(size_t target);
    void Apply();

    AnimationMixer mixer_;
    AnimationPose pose_;
    std::vector<Binding> bindings_;
    std::vector<const AnimationClip*> synced_;
};

}  // namespace eng
