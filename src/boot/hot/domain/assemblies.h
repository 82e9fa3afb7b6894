#pragma once

#include "boot/hot/domain/kq_hot_app_domain_base.h"
#include "engine/clr/domain.h"

// What the interpreted and the native mode do alike.
namespace kq {

/// Starts the runtime if need be.
std::shared_ptr<clr::Domain> LoadDomain(const LoadDllResult& bytes);

/// The System.Type of each of the assembly's classes.
std::vector<Any> TypesIn(const clr::Domain& domain);

/// What the hot project has just built, with its symbols if it has any. Throws when that cannot be read.
std::shared_ptr<LoadDllResult> ReadEditorBuild();

}  // namespace kq
