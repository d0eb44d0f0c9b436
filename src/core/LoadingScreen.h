#pragma once
// The long-lived loading screen: covers a scene change with its panel (the object's first
// child) and a progress bar, and hides the panel once the new scene is active. Made from the
// prefab "LoadingScreen" on first use and kept across scene changes.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Image;
}

namespace stuntway::game {

class LoadingScreen : public Component {
public:
    static constexpr std::string_view kPrefabName = "LoadingScreen";

    /// The progress bar: fill 0 empty, 1 full.
    Ref<Image> loadingImage;

    /// The loading screen, found in the loaded scenes or made from the prefab; nullptr only when
    /// the prefab is not registered (logged).
    static LoadingScreen* Instance();

    /// Shows the panel and loads `name` asynchronously behind it; a load already under way
    /// gives way to it.
    void LoadScene(std::string_view name);

    void OnCreate() override;

private:
    Routine LoadAndHide(std::string name);

    RoutineHandle loading_;

    static inline Ref<LoadingScreen> _instance;
};

}  // namespace stuntway::game
