/*
 * Keeps one table of service instances and a second of declarations waiting for their first
 * request. CreateInstance either parks a lazy declaration or builds the instance at once. Get
 * looks in the first table and falls back to CreateLazy, which moves the type across.
 */
#include "framework/core/Manager.h"

namespace Zorvane {

std::unique_ptr<Manager> Manager::s_instance;

Manager& Manager::CreateIfMissing() {
  if (!s_instance) s_instance = std::make_unique<Manager>();
  return *s_instance;
}

void Manager::AddInstance(std::type_index type, ManagerInstance instance) {
  if (instance.empty() || _managerTable.count(type)) return;
  _managerTable.emplace(type, std::move(instance));
}

void Manager::CreateInstance(const ManagerCreationInfo* info) {
  if (!info || !info->From || !info->To) return;
  const std::type_index to = *info->To;
  if (_managerTable.count(to) || _lazyManagerTable.count(to)) return;
  if (info->Lazy) {
    _lazyManagerTable.emplace(to, *info);
    return;
  }
  AddInstance(to, info->Create());
}

void Manager::RemoveInstance(std::type_index type) { _managerTable.erase(type); }

const ManagerInstance* Manager::Find(std::type_index type) const {
  auto it = _managerTable.find(type);
  return it == _managerTable.end() ? nullptr : &it->second;
}

const ManagerInstance* Manager::CreateLazy(std::type_index type) {
  auto it = _lazyManagerTable.find(type);
  if (it == _lazyManagerTable.end()) return nullptr;
  ManagerInstance made = it->second.Create();  // a failing constructor leaves the declaration
  // Erased before the result is checked, so a factory that gives no instance still uses up its
  // declaration. The iterator stays valid if the constructor requested other lazy services, as map
  // erasure leaves other entries alone.
  _lazyManagerTable.erase(it);
  AddInstance(type, std::move(made));
  return Find(type);
}

}  // namespace Zorvane
