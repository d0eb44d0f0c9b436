/*
 * Turns the progress record into JSON text and back through a single member table. Because writing
 * and reading share it, the names cannot drift apart. Renaming an entry would make the value in
 * already saved text unknown, and so ignored.
 */
#include "core/ProgressRecordJson.h"

#include <initializer_list>

#include "platform/engine/Json.h"

namespace stuntway::game {

namespace {
using Member = JsonMember<DataSaveTemplate>;

const std::initializer_list<Member>& Members() {
    // Static, so that the list and the array behind it outlive the call and the returned reference
    // stays valid.
    static const std::initializer_list<Member> members{
        {"unLockedGameModes", &DataSaveTemplate::unLockedGameModes},
        {"unLockedLevels_Modern", &DataSaveTemplate::unLockedLevels_Modern},
        {"unLockedLevels_Retro", &DataSaveTemplate::unLockedLevels_Retro},
        {"unLockedLevels_Futuristic", &DataSaveTemplate::unLockedLevels_Futuristic},
        {"vehiclesUnlocked", &DataSaveTemplate::vehiclesUnlocked},
        {"walletAmount", &DataSaveTemplate::walletAmount},
        {"currentPlayerController", &DataSaveTemplate::currentPlayerController},
    };
    return members;
}
}  // namespace

std::string WriteProgressRecord(const DataSaveTemplate& record) {
    return WriteJsonRecord(record, Members());
}

JsonRecordRead ReadProgressRecord(std::string_view text, DataSaveTemplate& record) {
    return ReadJsonMembers(text, record, Members());
}

}  // namespace stuntway::game
