#pragma once
// Builds scene objects from data and copies live ones.
//
// An object node:
//   { "name": "Door", "tag": "Untagged", "layer": 0, "active": true, "static": false,
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   (local; rotation in Euler degrees)
//     "components": [ { "type": "Spinner", "enabled": true, "speed": 45,
//                       "pivot": { "ref": "Hinge" } } ],
//     "children": [ ...nodes... ] }
// A node may instead start from a template: { "template": "Scenes/1/S", ...overrides }.
// Override rule: the template is built first; then the node's name, tag, layer,
// active and transform keys replace the template root's, its "components" are added
// to the root, its "children" appended, and each entry of "patches"
// ({ "ref": "Path/In/Template", "component": "Type", "fields": {...} }) sets fields of
// a component that the template already has; references in those fields, like the
// patch's own "ref", are read from the template instance.
//
// References: { "ref": path } names an object of the same file. In a template the
// path is relative to the template's root ("" is the root itself); in a scene it
// starts with a root object's name. "#n" picks the n-th child. Add "component":
// "Type" to take a component of that object; otherwise the field's declared type
// decides. References are resolved after every object of the file is built.
//
// Unknown keys, types and fields, bad values and dangling references are errors
// (DataError) naming the file, the object and the key. Objects are activated (Awake,
// OnEnable) only after the whole tree is built and its references are set.
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"

namespace eng {

class Template;

class ObjectBuilder {
public:
    static GameObject* Build(const Template& t, Transform* parent, const Vector3* position = nullptr,
                             const Quaternion* rotation = nullptr);
    static GameObject* BuildNode(const Json& node, const std::string& file, Transform* parent);
    static GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position = nullptr,
                             const Quaternion* rotation = nullptr);
    static void BuildScene(const Json& sceneFile, const std::string& file, Scene& scene);

    // assets/scenes/<name>.json, parsed; throws DataError or std::invalid_argument.
    static Json ReadSceneFile(const std::string& name);
    // Builds the template detached and inactive, then throws it away: the full check of
    // types, fields, values and references, with no Awake run.
    static void Validate(const Template& t);
    static void ValidateScene(const Json& sceneFile, const std::string& file);

    // The saved form of a live object tree, references inside it as index paths.
    static Json Save(const GameObject& root);
};

}  // namespace eng
