// The filter benchmark's peer: libphonenumber's own geocoder over the same lines, each
// parsed with PhoneNumberUtil::Parse and given its place by PhoneNumberOfflineGeocoder,
// one line of output per input line. Built only where the library is installed.
#include <phonenumbers/geocoding/phonenumber_offline_geocoder.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>

#include <cstdio>
#include <iostream>
#include <string>

int main() {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberOfflineGeocoder;
    using i18n::phonenumbers::PhoneNumberUtil;
    std::ios::sync_with_stdio(false);
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    const PhoneNumberOfflineGeocoder geocoder;
    const icu::Locale english("en", "US");
    std::string line;
    std::string answer;
    while (std::getline(std::cin, line)) {
        PhoneNumber number;
        answer.clear();
        if (util.Parse(line, "US", &number) == PhoneNumberUtil::NO_PARSING_ERROR) {
            answer = geocoder.GetDescriptionForNumber(number, english);
        } else {
            answer = "not a number";
        }
        answer += '\n';
        std::fwrite(answer.data(), 1, answer.size(), stdout);
    }
    return 0;
}
