# The engine's files that talk to a back end: the window and its events, image decoding, sound, HTTP, the keyring
# and desktop notifications. A build without back ends (ZERLINQ_BACKENDS off) leaves them out and builds the
# stand-ins of platform/headless/ in their place; its renderer is compiled as ever, against a GL that draws nothing
# (cmake/NullGl.cmake), which nothing calls as no window ever opens.
set(ZQ_BACKEND_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/device/Window.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/input/SdlInput.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/render/TextureImage.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/audio/AudioBackend.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/net/CurlTransport.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/storage/Keyring.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/device/DesktopNotifications.cpp)
