/*
 * Builds a complete analytics collector on an object that stays alive across scene loads. The
 * loader, restore file and user are created before the collector that is constructed from them,
 * and this component keeps ownership of all three.
 */
#include "framework/analytics/AnalyticsTestPersistentManagerComponent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/core/CoroutineManager.h"
#include "platform/DeviceId.h"

namespace Zorvane::Analytics {

void AnalyticsTestPersistentManagerComponent::Awake() {
  world().DontDestroyOnLoad(gameObject());
  Manager::ManagerSystemComponent::Awake();
}

void AnalyticsTestPersistentManagerComponent::DeclareManagers() {
  Util::CoroutineManager* host = gameObject().GetComponent<Util::CoroutineManager>();
  // A host on this object that is not registered is passed over for the current instance, which
  // may sit on another object.
  if (!host || !host->registered()) host = Util::CoroutineManager::Instance();
  assets_ = std::make_unique<AssetManagement::ResourcesAssetManager>(*host);
  backUp_ = std::make_unique<ZorvaneAnalyticsLocalBackUp>();
  user_ = std::make_unique<UserId::UserInformation>(std::string("TestUser"), platform::DeviceId::UniqueIdentifier());
  // The host is a scene component: the locator shares it without owning it.
  RegisterInstance<Util::ICoroutineManager>(std::shared_ptr<Util::ICoroutineManager>(host, [](auto*) {}));
  RegisterInstance<IZorvaneAnalyticsManager>(
      std::make_shared<ZorvaneAnalyticsManager>(*backUp_, *assets_, *host, *user_));
}

}  // namespace Zorvane::Analytics
