#pragma once
#include <string>

namespace Platform {

// What the attribution SDK calls back with: conversion or attribution data as
// JSON text, or an error text. Called on the main thread.
class IConversionDataListener {
public:
    virtual ~IConversionDataListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace Platform
