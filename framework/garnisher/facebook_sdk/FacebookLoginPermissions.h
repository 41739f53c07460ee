/*
 * Names the Facebook Login permissions as string constants, to be put in the list that a login
 * request takes. The texts are the platform's own names, so their spelling must stay exactly as it
 * is.
 */
#pragma once

namespace Lumora::Facebook {

// The permission names a login may ask for.
struct FacebookLoginPermissions {
    // These are plain character pointers: compare them by content, for example through
    // std::string_view, not with ==.
    static constexpr const char* Email = "email";
    static constexpr const char* GamingProfile = "gaming_profile";
    static constexpr const char* GamingUserPicture = "gaming_user_picture";
    static constexpr const char* PublicProfile = "public_profile";
    static constexpr const char* UserAgeRange = "user_age_range";
    static constexpr const char* UserBirthday = "user_birthday";
    static constexpr const char* UserFriends = "user_friends";
    static constexpr const char* UserGender = "user_gender";
    static constexpr const char* UserHometown = "user_hometown";
    static constexpr const char* UserLink = "user_link";
    static constexpr const char* UserLocation = "user_location";
    static constexpr const char* UserMessengerContact = "user_messenger_contact";
};

}  // namespace Lumora::Facebook
