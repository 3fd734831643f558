#pragma once
// The rewarded-ad service.
namespace zq {

class AdManager {
public:
    // Initialises the service, or loads an ad once it is initialised.
    static void Init();
    // A rewarded video is loaded and can be shown.
    static bool AdReady();
};

} // namespace zq
