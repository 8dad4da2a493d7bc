#pragma once
// The Lua binding kit in one include. See src/lua/README.md for the conventions.
#include "lua/chunk.hpp"
#include "lua/class_binder.hpp"
#include "lua/errors.hpp"
#include "lua/event.hpp"
#include "lua/invoke.hpp"
#include "lua/object.hpp"
#include "lua/protect.hpp"
#include "lua/ref.hpp"
#include "lua/stack.hpp"
#include "lua/stack_containers.hpp"
#include "lua/state_life.hpp"
#include "lua/state_owner.hpp"
