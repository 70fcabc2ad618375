unit uq_mid;

interface

const
  Level: Integer = 2;

implementation

end.
