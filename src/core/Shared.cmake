# Sources that both the game and the local server build in: engine-free, no back end but OpenSSL's libcrypto.
# Add a file here when the server needs it too; it then leaves the engine's or the game's own list.
set(ZQ_SHARED_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/net/Encoding.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/protocol/RequestSignature.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/state/EconomyUtils.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/util/AssetFolder.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/core/util/DelimitedText.cpp)
# Shared files that are headers only; they build nothing, and scripts/check-layers reads them from here.
set(ZQ_SHARED_HEADERS
  ${CMAKE_CURRENT_SOURCE_DIR}/core/protocol/ErrorKindNames.h
  ${CMAKE_CURRENT_SOURCE_DIR}/core/state/CurrencyType.h
  ${CMAKE_CURRENT_SOURCE_DIR}/core/util/FightDataFolder.h)
