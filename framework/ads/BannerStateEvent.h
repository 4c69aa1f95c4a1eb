#pragma once

namespace Advertisement::Msg {

/// The banner may have appeared or gone: receivers re-place what a banner would cover.
struct BannerStateEvent {};

}  // namespace Advertisement::Msg
