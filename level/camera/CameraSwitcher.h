#pragma once
// Keeps one of several cameras active by name; cameras on the ignore list keep
// their state. Its operations are bound to scene events.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace eng {
class Camera;
}

class CameraSwitcher : public eng::Component {
    ENG_OBJECT(CameraSwitcher, eng::Component)

    std::vector<eng::Ref<eng::GameObject>> cameras;
    std::vector<eng::Ref<eng::Camera>> ignoreCameras;

    // Activates the cameras named cameraName and deactivates the others.
    void Switch(const std::string& cameraName);
    void Active(eng::Camera* camera, bool active);
    void Active(const std::string& cameraName, bool active);

private:
    bool ignored(eng::GameObject* o) const;
};
