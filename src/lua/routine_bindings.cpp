// Engine.Routine and the routine members of Engine.Component.
#include <memory>

#include "lua/engine_bindings.hpp"
#include "lua/kit.hpp"
#include "lua/script_routine.hpp"

namespace zt::lua {

void RegisterRoutineBindings(lua_State* L) {
  using platform::Component;
  ClassBinder<ScriptRoutine>(L, "Engine", "Routine").Property("running", &ScriptRoutine::Running);
  ClassBinder<Component>(L, "Engine", "Component")
      .Method("StartCoroutine",
              [](Component& host, std::shared_ptr<ScriptRoutine> routine) {
                // Start is called through the pointer, so a null one has to be refused first.
                if (!routine) throw TypeMismatch("StartCoroutine: an Engine.Routine expected");
                routine->Start(host);
                // Handing back the same shared pointer lets a script keep the routine and pass it
                // to StopCoroutine later.
                return routine;
              })
      .Method("StopCoroutine",
              [](Component& host, std::shared_ptr<ScriptRoutine> routine) {
                // A null routine is ignored here, while StartCoroutine throws TypeMismatch for it.
                if (routine) routine->Stop(host);
              })
      .Method("StopAllCoroutines", [](Component& host) { host.StopAllRoutines(); });
}

}  // namespace zt::lua
