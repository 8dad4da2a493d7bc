#pragma once
// The Java side's way back into the game: a message to a named operation of a named scene object,
// with one text. Any thread may send (Java callbacks arrive on their own threads); the engine
// delivers it on the main thread in the next frame, to every component of that object that has the
// operation. Tests send SDK and plug-in callbacks through here.
#include <string>

namespace zt::platform {

// Recorded in the call trace as java:UnitySendMessage("object", "operation", "text").
void UnitySendMessage(std::string objectName, std::string operation, std::string text);

}  // namespace zt::platform
