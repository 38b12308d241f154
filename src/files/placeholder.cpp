// replaced by the profile and page-file code
