#pragma once
#include <memory>

#include "framework/analytics/ZorvaneAnalyticsLocalBackUp.h"
#include "framework/analytics/ZorvaneAnalyticsManager.h"
#include "framework/core/ManagerSystemComponent.h"
#include "framework/core/ResourcesAssetManager.h"
#include "framework/core/UserInformation.h"

namespace Zorvane::Analytics {

/// A lifecycle component for trying the analytics collector: kept across scene loads, it declares the
/// routine host (the CoroutineManager on its own object, else the current one) as ICoroutineManager
/// and a collector over the packaged-resource loader, the restore file and a user "TestUser" (partner
/// id: the device's identifier) as IZorvaneAnalyticsManager.
class AnalyticsTestPersistentManagerComponent : public Manager::ManagerSystemComponent {
 protected:
  void Awake() override;
  void DeclareManagers() override;

 private:
  std::unique_ptr<AssetManagement::ResourcesAssetManager> assets_;
  std::unique_ptr<ZorvaneAnalyticsLocalBackUp> backUp_;
  std::unique_ptr<UserId::UserInformation> user_;
};

}  // namespace Zorvane::Analytics
