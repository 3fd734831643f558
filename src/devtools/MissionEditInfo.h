#pragma once
// The mission the mission editor is editing; none outside the editor.
#include <memory>

namespace zq {

class Mission;

class MissionEditInfo {
public:
    static inline std::shared_ptr<Mission> mission;
};

} // namespace zq
